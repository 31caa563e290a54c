import QtQuick 2.11
import QtQuick.Controls 2.4
import QtQuick.Window 2.11
import "kzqml"

// The SETTINGS page: the unit-wide settings of the selected unit, shown from
// `systemZR4K` and changed only through its setters, with the password and
// network pop-ups and the doors to the exported files and the GPI page.
Rectangle {
    id: root
    objectName: "deviceScreen"
    readonly property real pt: window_base.ptSize
    readonly property bool f_demo: window_base.g_f_virtual_device
    readonly property var refLevels: [15, 18, 20, 22, 24]
    readonly property var ledLevels: [0, 1, 2, 3, 4, 5, 6, 7, 8]
    readonly property var dhcpEntries: ["AUTO (DHCP ON)", "STATIC (DHCP OFF)"]
    readonly property string warningText: Qt.locale().name.substring(0, 2) === "ja"
        ? "ネットワーク設定を変更すると、本体とPalveroとの通信が切断されます。よろしいですか？"
        : "Are you sure? Changing the network setting will interrupt communication between Palvero and the unit."
    readonly property alias m_pwPopup: pwPopup
    readonly property alias m_netPopup: netPopup
    readonly property alias m_netPopup2: netPopup2

    color: "black"

    function refLevelIndex(level) {
        return level === 15 ? 0 : (level - 16) / 2;
    }

    // What the network fields show for the chosen mode: the static settings
    // while STATIC is chosen, what the unit uses now while AUTO is chosen and
    // the unit is on DHCP, nothing while AUTO is chosen on a static unit.
    function netFieldText(staticValue, dhcpValue) {
        if (dhcpSet.currentIndex === 1)
            return staticValue;
        return systemZR4K.dhcp ? dhcpValue : "";
    }

    // The arguments of the network change the warning's OK sends.
    function networkArguments() {
        return [mIp.text, mSub.text, mGate.text, dhcpSet.currentIndex === 0];
    }

    function sendNetwork() {
        // A demo unit's network is never changed.
        if (root.f_demo)
            return;
        var a = networkArguments();
        systemZR4K.setNetwork(a[0], a[1], a[2], a[3]);
    }

    function openGpi() {
        gpiScreenLoader.init_ch_list();
        gpiScreenLoader.active = true;
    }

    function openExportedFiles() {
        if (root.f_demo && !window_base.g_f_debugmode)
            return;
        exportedFilesScreenLoader.active = true;
    }

    Rectangle {
        id: panel
        x: 15 * root.pt
        y: 15 * root.pt
        width: 894 * root.pt
        height: 651 * root.pt
        radius: 5 * root.pt
        color: "#AAAAAA"

        Column {
            id: column
            anchors.verticalCenter: parent.verticalCenter
            spacing: 27 * root.pt

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "UNIT NAME :"; anchors.verticalCenter: parent.verticalCenter }
                Rectangle {
                    id: namePlate
                    objectName: "unitNamePlate"
                    width: 300 * root.pt
                    height: 25 * root.pt
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.f_demo ? "transparent" : "#F2F2F2"
                    clip: true
                    Text {
                        objectName: "unitNameFixed"
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 15 * root.pt
                        font.weight: Font.Medium
                        visible: root.f_demo
                        x: 10 * root.pt
                        height: parent.height
                        text: systemZR4K.modelName
                    }
                    Q61TextInput {
                        id: nameInput
                        objectName: "unitNameInput"
                        visible: !root.f_demo
                        enabled: !root.f_demo
                        x: 12 * root.pt
                        width: parent.width - 24 * root.pt
                        height: parent.height
                        verticalAlignment: TextInput.AlignVCenter
                        font.pixelSize: 15 * root.pt
                        font.weight: Font.Medium
                        m_bind_text: systemZR4K.modelName
                        function enterOrReturn() {
                            systemZR4K.setDeviceName(text);
                        }
                    }
                    WakuTF {
                        m_trg_visible: nameInput
                        m_trg_waku: namePlate
                    }
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "FIRMWARE VERSION :" }
                SettingLabel {
                    width: implicitWidth
                    horizontalAlignment: Text.AlignLeft
                    objectName: "versionText"
                    height: 18 * root.pt
                    visible: !root.f_demo
                    text: systemZR4K.version
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "PASSWORD :"; anchors.verticalCenter: parent.verticalCenter }
                SettingButton {
                    objectName: "passwordChange"
                    anchors.verticalCenter: parent.verticalCenter
                    m_text: "CHANGE"
                    onClicked: {
                        pwPopup.open();
                        pwInput.forceActiveFocus();
                    }
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "SERIAL NO. :" }
                SettingLabel {
                    width: implicitWidth
                    horizontalAlignment: Text.AlignLeft
                    objectName: "serialText"
                    height: 18 * root.pt
                    visible: !root.f_demo
                    text: systemZR4K.serialNumber
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "UNIT SEARCH :"; anchors.verticalCenter: parent.verticalCenter }
                SettingButton {
                    objectName: "identifyButton"
                    anchors.verticalCenter: parent.verticalCenter
                    m_text: "IDENTIFY"
                    opacity: root.f_demo ? 0.5 : 1
                    onClicked: systemZR4K.execIdentify()
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "LED BRIGHTNESS :"; anchors.verticalCenter: parent.verticalCenter }
                SettingCombo {
                    objectName: "ledBrightness"
                    anchors.verticalCenter: parent.verticalCenter
                    m_texts: root.ledLevels
                    m_index: systemZR4K.ledBrightness
                    onChosen: systemZR4K.setLedBrightness(index)
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "SAMPLING FREQUENCY :" }
                SettingLabel {
                    width: implicitWidth
                    horizontalAlignment: Text.AlignLeft
                    objectName: "samplingText"
                    height: 18 * root.pt
                    text: systemZR4K.samplingRate + " kHz"
                }
            }

            Row {
                objectName: "refLevelRow"
                visible: !window_base.g_f_vb7p
                spacing: 10 * root.pt
                SettingLabel { text: "REFERENCE LEVEL :"; anchors.verticalCenter: parent.verticalCenter }
                SettingCombo {
                    objectName: "refLevel"
                    anchors.verticalCenter: parent.verticalCenter
                    m_texts: root.refLevels.map(function (v) { return v + " dBu"; })
                    m_index: root.refLevelIndex(systemZR4K.refLevel)
                    onChosen: systemZR4K.setRefLevel(root.refLevels[index])
                }
            }

            Row {
                spacing: 10 * root.pt
                SettingLabel { text: "NETWORK SETTING :"; anchors.verticalCenter: parent.verticalCenter }
                SettingButton {
                    objectName: "networkChange"
                    anchors.verticalCenter: parent.verticalCenter
                    m_text: "CHANGE"
                    onClicked: netPopup.open()
                }
            }

            Row {
                objectName: "exportedFilesRow"
                visible: !window_base.g_f_vb7p && (isWindows || isMac)
                spacing: 10 * root.pt
                SettingLabel { text: "EXPORTED FILES :"; anchors.verticalCenter: parent.verticalCenter }
                DbgButton {
                    objectName: "exportedFilesOpen"
                    anchors.verticalCenter: parent.verticalCenter
                    m_text: "OPEN"
                    opacity: root.f_demo && !window_base.g_f_debugmode ? 0.5 : 1
                    onClicked: root.openExportedFiles()
                }
            }

            Row {
                objectName: "gpiRow"
                visible: window_base.g_f_hasGpi
                spacing: 10 * root.pt
                SettingLabel { text: "GPI SETTINGS :"; anchors.verticalCenter: parent.verticalCenter }
                DbgButton {
                    objectName: "gpiOpen"
                    anchors.verticalCenter: parent.verticalCenter
                    m_text: "OPEN"
                    onClicked: root.openGpi()
                }
            }
        }
    }

    Popup {
        id: pwPopup
        objectName: "pwPopup"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: 400 * root.pt
        height: 150 * root.pt
        x: parent ? (parent.width - width) / 2 : 0
        y: 100 * root.pt
        padding: 0
        background: Rectangle {
            color: "#AAAAAA"
            radius: 5 * root.pt
            border.width: 1
            border.color: "black"
        }
        // Never shows the unit's password: every opening starts empty.
        onAboutToShow: pwInput.text = ""
        onClosed: pwInput.text = ""

        Item {
            anchors.fill: parent
            Text {
                id: pwCaption
                x: 10 * root.pt
                y: 5 * root.pt
                text: "Enter new password."
                textFormat: Text.PlainText
                font.pixelSize: 15 * root.pt
                font.weight: Font.Medium
            }
            Rectangle {
                x: 10 * root.pt
                y: pwCaption.y + pwCaption.height + 17 * root.pt
                width: 350 * root.pt
                height: 25 * root.pt
                color: "#F2F2F2"
                clip: true
                TextInput {
                    id: pwInput
                    objectName: "pwInput"
                    x: 12 * root.pt
                    width: parent.width - 24 * root.pt
                    height: parent.height
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 15 * root.pt
                    font.weight: Font.Medium
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    maximumLength: 20
                    validator: RegExpValidator { regExp: /[A-Za-z0-9!#$%&()*+,\-.=;\[\]^_'{}~@`]{1,20}/ }
                }
            }
            SettingButton {
                objectName: "pwOk"
                x: 10 * root.pt
                y: 93 * root.pt
                m_text: "OK"
                // An empty field is no password; the unit would be left
                // without one and the device list would keep it.
                opacity: pwInput.acceptableInput ? 1 : 0.5
                onClicked: {
                    if (!pwInput.acceptableInput)
                        return;
                    systemZR4K.setPassword(pwInput.text);
                    pwPopup.close();
                }
            }
            SettingButton {
                objectName: "pwCancel"
                x: 270 * root.pt
                y: 93 * root.pt
                m_text: "CANCEL"
                onClicked: pwPopup.close()
            }
        }
    }

    Popup {
        id: netPopup
        objectName: "netPopup"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: 500 * root.pt
        height: 300 * root.pt
        anchors.centerIn: parent
        padding: 0
        background: Rectangle {
            color: "#AAAAAA"
            radius: 5 * root.pt
            border.width: 1
            border.color: "black"
        }
        onAboutToShow: {
            dhcpSet.currentIndex = systemZR4K.dhcp ? 0 : 1;
            mIp.reset();
            mSub.reset();
            mGate.reset();
        }

        Item {
            anchors.fill: parent
            Column {
                id: netColumn
                y: 20 * root.pt
                spacing: 27 * root.pt

                Row {
                    spacing: 10 * root.pt
                    SettingLabel { width: 200 * root.pt; text: "AUTO (DHCP) or STATIC :"; anchors.verticalCenter: parent.verticalCenter }
                    // The user's choice stays here until the pop-up closes:
                    // it is the mode about to be sent.
                    SettingCombo {
                        id: dhcpSet
                        objectName: "dhcpSet"
                        width: 250 * root.pt
                        anchors.verticalCenter: parent.verticalCenter
                        m_texts: root.dhcpEntries
                        m_follow: false
                    }
                }
                Row {
                    spacing: 10 * root.pt
                    SettingLabel { width: 200 * root.pt; text: "IP ADDRESS :"; anchors.verticalCenter: parent.verticalCenter }
                    SettingAddressField {
                        id: mIp
                        objectName: "mIp"
                        anchors.verticalCenter: parent.verticalCenter
                        m_editable: dhcpSet.currentIndex === 1
                        m_shown: root.netFieldText(systemZR4K.manualIp, comm.nowIp)
                    }
                }
                Row {
                    spacing: 10 * root.pt
                    SettingLabel { width: 200 * root.pt; text: "SUBNET MASK :"; anchors.verticalCenter: parent.verticalCenter }
                    SettingAddressField {
                        id: mSub
                        objectName: "mSub"
                        anchors.verticalCenter: parent.verticalCenter
                        m_editable: dhcpSet.currentIndex === 1
                        m_shown: root.netFieldText(systemZR4K.manualSubnet, systemZR4K.dhcpSubnet)
                    }
                }
                Row {
                    spacing: 10 * root.pt
                    SettingLabel { width: 200 * root.pt; text: "DEFAULT GATEWAY :"; anchors.verticalCenter: parent.verticalCenter }
                    SettingAddressField {
                        id: mGate
                        objectName: "mGate"
                        anchors.verticalCenter: parent.verticalCenter
                        m_editable: dhcpSet.currentIndex === 1
                        m_shown: root.netFieldText(systemZR4K.manualGateway, systemZR4K.dhcpGateway)
                    }
                }
                Row {
                    spacing: 22 * root.pt
                    SettingLabel { width: 200 * root.pt; text: "MAC ADDRESS :" }
                    SettingLabel {
                    width: implicitWidth
                    horizontalAlignment: Text.AlignLeft
                        objectName: "macText"
                        height: 18 * root.pt
                        text: systemZR4K.macAddress
                    }
                }
            }
            SettingButton {
                objectName: "netOk"
                x: 20 * root.pt
                y: netColumn.y + netColumn.height + 30 * root.pt
                m_text: "OK"
                opacity: root.f_demo ? 0.5 : 1
                onClicked: {
                    if (root.f_demo)
                        return;
                    netPopup.close();
                    netPopup2.open();
                }
            }
            SettingButton {
                objectName: "netCancel"
                x: 370 * root.pt
                y: netColumn.y + netColumn.height + 30 * root.pt
                m_text: "CANCEL"
                onClicked: netPopup.close()
            }
        }
    }

    Popup {
        id: netPopup2
        objectName: "netPopup2"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: 500 * root.pt
        height: warning.height + 100 * root.pt
        anchors.centerIn: parent
        padding: 0
        background: Rectangle {
            color: "#AAAAAA"
            radius: 5 * root.pt
            border.width: 1
            border.color: "black"
        }

        Item {
            anchors.fill: parent
            Text {
                id: warning
                objectName: "netWarning"
                width: 450 * root.pt
                y: 20 * root.pt
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.warningText
                textFormat: Text.PlainText
                font.pixelSize: 15 * root.pt
                font.weight: Font.Medium
            }
            SettingButton {
                objectName: "net2Ok"
                x: 20 * root.pt
                y: parent.height - height - 10 * root.pt
                m_text: "OK"
                onClicked: {
                    root.sendNetwork();
                    netPopup2.close();
                }
            }
            SettingButton {
                objectName: "net2Cancel"
                x: 370 * root.pt
                y: parent.height - height - 10 * root.pt
                m_text: "CANCEL"
                onClicked: netPopup2.close()
            }
        }
    }
}
