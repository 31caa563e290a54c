import QtQuick 2.11
import QtQuick.Controls 2.4

// The GPI SETTING overlay: the four GPI terminals of the unit in four tabs,
// each with up to four targets and, for a switch terminal, its switch and
// LED modes. It reads the unit once when it opens; every choice is sent at
// once and the lists keep showing the user's choices.
Rectangle {
    id: gpiroot
    objectName: "gpiScreen"
    readonly property real pt: window_base.ptSize
    property var m_target_ch_list: gpiScreenLoader.m_list
    property var m_target_henkan: gpiScreenLoader.m_henkan
    readonly property alias rep_gpitab: rep_gpitab

    color: "black"

    function assign_str_to_int(text) {
        for (var i = 0; i < m_target_henkan.length; ++i) {
            if (m_target_henkan[i] === text)
                return i;
        }
        return -1;
    }

    function change_tab(i) {
        for (var j = 0; j < rep_gpitab.count; ++j) {
            var tab = rep_gpitab.itemAt(j);
            var selected = j === i;
            tab.f_selected_tab = selected;
            tab.switch_visible = selected && j < window_base.g_num_input_strip;
            tab.control_visible = selected
                && (window_base.g_num_output_strip === 2 ? j >= 2 : j < window_base.g_num_output_strip);
        }
    }

    // The model list that holds the targets shown in tab `tab`.
    function assignListOf(tab) {
        if (window_base.g_f_kz7p)
            return [gpikz.gpiSwitch1Assign, gpikz.gpiSwitch2Assign, gpikz.gpiSwitch3Assign,
                    gpikz.gpiSwitch4Assign][tab];
        if (window_base.g_f_kz3p)
            return [gpikz.gpiSwitch1Assign, gpikz.gpiSwitch2Assign, gpikz.gpiControl1Assign,
                    gpikz.gpiControl2Assign][tab];
        if (window_base.g_f_kx7p)
            return [gpikz.gpiControl1Assign, gpikz.gpiControl2Assign, gpikz.gpiControl3Assign,
                    gpikz.gpiControl4Assign][tab];
        return [gpikz.gpiControl1Assign, gpikz.gpiControl2Assign, gpikz.gpiControl1Assign,
                gpikz.gpiControl2Assign][tab];
    }

    Component.onCompleted: gpikz.initialize()

    Connections {
        target: gpikz
        function onGpiDataReceivedToUI() {
            gpiroot.change_tab(0);
            for (var i = 0; i < rep_gpitab.count; ++i)
                rep_gpitab.itemAt(i).init_tab_combo();
        }
    }

    // Nothing below the overlay reacts or scrolls.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: panel
        width: 1024 * gpiroot.pt
        height: 722 * gpiroot.pt
        anchors.horizontalCenter: parent.horizontalCenter
        y: 11 * gpiroot.pt
        radius: 10 * gpiroot.pt
        color: "#292929"
        border.width: 1 * gpiroot.pt
        border.color: "#5b5b5b"

        Text {
            x: 20 * gpiroot.pt
            y: 8 * gpiroot.pt
            text: "GPI SETTING"
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: 18 * gpiroot.pt
        }

        Image {
            id: namePlate
            anchors.top: parent.top
            anchors.right: parent.right
            width: 350 * gpiroot.pt
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            source: "../Resource/name.svg"

            Rectangle {
                id: closeButton
                objectName: "gpiClose"
                anchors.top: parent.top
                anchors.topMargin: 10 * gpiroot.pt
                anchors.right: parent.right
                anchors.rightMargin: 10 * gpiroot.pt
                width: 72 * gpiroot.pt
                height: 40 * gpiroot.pt
                radius: 5 * gpiroot.pt
                color: "transparent"
                border.width: 1 * gpiroot.pt
                border.color: "#646464"
                Image {
                    anchors.centerIn: parent
                    width: (closeArea.pressed ? 23 : 20) * gpiroot.pt
                    sourceSize.width: width
                    fillMode: Image.PreserveAspectFit
                    source: "../Resource/close.svg"
                }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    onClicked: gpiScreenLoader.active = false
                }
            }
        }

        Repeater {
            id: rep_gpitab
            model: 4

            Item {
                id: gpi_tab
                objectName: "gpiTab" + index
                property bool f_selected_tab: false
                readonly property int parent_index: index
                property bool switch_visible: false
                property bool control_visible: false
                readonly property alias rep_target: rep_target
                readonly property alias gpiSwitch: gpiSwitch
                readonly property alias gpiControl: gpiControl

                x: 88 * gpiroot.pt
                y: 121 * gpiroot.pt
                width: 850 * gpiroot.pt
                height: 579 * gpiroot.pt
                z: f_selected_tab ? 1 : 0

                function init_tab_combo() {
                    for (var k = 0; k < rep_target.count; ++k)
                        rep_target.itemAt(k).init_terminal_combo();
                    gpiSwitch.init(gpikz.gpiSwitchMode[parent_index], gpikz.gpiLedMode[parent_index]);
                }

                Rectangle {
                    objectName: "gpiTabHeader"
                    x: (gpi_tab.parent_index * 178 + 20) * gpiroot.pt
                    width: 170 * gpiroot.pt
                    height: 40 * gpiroot.pt
                    radius: 3 * gpiroot.pt
                    color: headerArea.pressed ? "#393939" : "#5a5a5a"
                    Text {
                        anchors.fill: parent
                        text: "TERMINAL " + (gpi_tab.parent_index + 1)
                        textFormat: Text.PlainText
                        color: "white"
                        font.bold: true
                        font.pixelSize: 14 * gpiroot.pt
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Rectangle {
                        visible: !gpi_tab.f_selected_tab
                        y: 34 * gpiroot.pt
                        width: 170 * gpiroot.pt
                        height: 3 * gpiroot.pt
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: "#5a5a5a" }
                            GradientStop { position: 1.0; color: "#292929" }
                        }
                    }
                    MouseArea {
                        id: headerArea
                        objectName: "gpiTabHeaderArea"
                        anchors.fill: parent
                        onClicked: gpiroot.change_tab(gpi_tab.parent_index)
                    }
                }

                Rectangle {
                    id: body
                    visible: gpi_tab.f_selected_tab
                    y: 37 * gpiroot.pt
                    width: 850 * gpiroot.pt
                    height: 542 * gpiroot.pt
                    radius: 5 * gpiroot.pt
                    color: "#5a5a5a"

                    Text {
                        x: 22 * gpiroot.pt
                        y: 48 * gpiroot.pt
                        width: 336 * gpiroot.pt
                        height: 24 * gpiroot.pt
                        text: "TARGET"
                        textFormat: Text.PlainText
                        color: "white"
                        font.bold: true
                        font.pixelSize: 18 * gpiroot.pt
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Rectangle {
                        x: 405 * gpiroot.pt
                        y: 48 * gpiroot.pt
                        width: 420 * gpiroot.pt
                        height: 24 * gpiroot.pt
                        radius: 3 * gpiroot.pt
                        color: "#3c3c3c"
                        Text {
                            anchors.fill: parent
                            text: "FUNCTION"
                            textFormat: Text.PlainText
                            color: "white"
                            font.bold: true
                            font.pixelSize: 18 * gpiroot.pt
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                    Rectangle {
                        x: 22 * gpiroot.pt
                        y: 78 * gpiroot.pt
                        width: 800 * gpiroot.pt
                        height: 2 * gpiroot.pt
                        color: "black"
                    }

                    Repeater {
                        id: rep_target
                        model: 4

                        Item {
                            id: target
                            objectName: "gpiTarget" + index
                            readonly property int target_index: index
                            readonly property alias control: control
                            x: 22 * gpiroot.pt
                            y: (133 + 112 * index) * gpiroot.pt
                            width: 350 * gpiroot.pt
                            height: 60 * gpiroot.pt

                            function init_terminal_combo() {
                                var list = gpiroot.assignListOf(gpi_tab.parent_index);
                                var v = list && target_index < list.length ? list[target_index] : "";
                                control.currentIndex = gpiroot.assign_str_to_int(v);
                            }

                            Text {
                                width: 132 * gpiroot.pt
                                height: 46 * gpiroot.pt
                                text: String(target.target_index + 1)
                                textFormat: Text.PlainText
                                color: "white"
                                font.bold: true
                                font.pixelSize: 18 * gpiroot.pt
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            Rectangle {
                                visible: target.target_index < 3
                                y: 59 * gpiroot.pt
                                width: 336 * gpiroot.pt
                                height: 1 * gpiroot.pt
                                color: "black"
                            }
                            GpiComboBox {
                                id: control
                                objectName: "gpiTargetList"
                                x: 136 * gpiroot.pt
                                model: gpiroot.m_target_ch_list
                                onActivated: {
                                    if (index < 0 || index >= gpiroot.m_target_henkan.length)
                                        return;
                                    var token = gpiroot.m_target_henkan[index];
                                    var i = gpi_tab.parent_index;
                                    var k = target.target_index;
                                    if (gpi_tab.switch_visible)
                                        gpikz.setGpiSwitchAssign(i, k, token);
                                    if (gpi_tab.control_visible)
                                        gpikz.setGpiControlAssign(window_base.g_f_kz3p ? i - 2 : i, k, token);
                                }
                            }
                        }
                    }
                }

                GpiSwitch {
                    id: gpiSwitch
                    x: 384 * gpiroot.pt
                    y: 120 * gpiroot.pt
                    m_terminal_index: gpi_tab.parent_index
                    visible: gpi_tab.switch_visible
                }
                GpiControl {
                    id: gpiControl
                    x: 384 * gpiroot.pt
                    y: 120 * gpiroot.pt
                    visible: gpi_tab.control_visible
                }
            }
        }

        Rectangle {
            x: 88 * gpiroot.pt
            y: 158 * gpiroot.pt
            width: 850 * gpiroot.pt
            height: 12 * gpiroot.pt
            radius: 5 * gpiroot.pt
            color: "#5a5a5a"
        }
    }
}
