import QtQuick 2.11

// The automatic-login password: stored, then every unit is tested again.
Rectangle {
    id: root
    objectName: "huDeviceManagement"
    readonly property real pt: window_base.ptSize
    anchors.fill: parent
    color: "#80AAAAAA"

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    // What the user types first goes into the password. The prompt is
    // modal: its buttons take the first click while the password is typed,
    // so the click catcher the field raised is put away.
    Component.onCompleted: {
        field.forceActiveFocus();
        focusRobber.visible = false;
    }

    Rectangle {
        id: box
        x: parent.width / 4
        y: parent.height / 4
        width: parent.width / 2
        height: parent.height / 2
        color: "#AAAAAA"
        border.color: "black"
        border.width: 1 * root.pt
        radius: 3 * root.pt

        Text {
            width: parent.width
            height: parent.height / 2
            text: "AUTO-LOGIN PASSWORD"
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 24 * root.pt
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Rectangle {
            id: fieldPlate
            width: 224 * root.pt
            height: 36 * root.pt
            anchors.horizontalCenter: parent.horizontalCenter
            y: box.height / 2 + 15 * root.pt
            color: "snow"
            Q61TextInput {
                id: field
                objectName: "autoLoginField"
                anchors.fill: parent
                anchors.leftMargin: 12 * root.pt
                anchors.rightMargin: 12 * root.pt
                verticalAlignment: TextInput.AlignVCenter
                m_bind_text: dataSettings.autoLoginPassword
                m_f_kuuhaku_modoshi: false
                echoMode: TextInput.Password
                passwordMaskDelay: 5000
                font.bold: true
                font.pixelSize: 18 * root.pt
                validator: RegExpValidator { regExp: /[A-Za-z0-9!#$%&()*+,\-.=;\[\]^_'{}~@`]{1,20}/ }
            }
            WakuTF {
                m_trg_visible: field
                m_trg_waku: fieldPlate
            }
        }

        readonly property real gap: (width - 2 * 104 * root.pt) / 3
        HuButton {
            objectName: "reloginButton"
            m_text: "RE-LOGIN"
            width: 104 * root.pt
            x: box.gap
            y: box.height * 3 / 4
            onClicked: {
                dataSettings.autoLoginPassword = field.text;
                udpkz.relogin();
                deviceManagerLoader.active = false;
            }
        }
        HuButton {
            objectName: "autoLoginCancel"
            m_text: "CANCEL"
            width: 104 * root.pt
            x: 2 * box.gap + width
            y: box.height * 3 / 4
            onClicked: deviceManagerLoader.active = false
        }
    }
}
