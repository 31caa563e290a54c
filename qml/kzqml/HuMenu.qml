import QtQuick 2.11
import QtQuick.Controls 2.4

// The device browser's menu: a balloon beside the menu button with its three
// choices. The browser loads it the first time the menu is opened.
Item {
    id: menu
    property real pt: window_base.ptSize
    property Item m_button: null
    property bool m_demo_used: false
    readonly property alias m_popup: menuPopup
    signal chosen(int index)

    Popup {
        id: menuPopup
        objectName: "huMenuPopup"
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        x: menu.m_button.x + menu.m_button.width
        y: menu.m_button.y + menu.m_button.height + 20 * menu.pt - height
        width: 267 * menu.pt
        // As tall as the items shown: 175 with all three, 12 above the first
        // and 15 below the last.
        height: (12 + 15) * menu.pt + items.height
        padding: 0
        // The balloon in two parts, so that a shorter menu leaves out only
        // its straight middle: the rounded corners and the pointer towards
        // the menu button keep their shape, the pointer its place.
        background: Item {
            id: balloon
            readonly property real fullHeight: 175 * menu.pt
            readonly property real lowerHeight: 60 * menu.pt
            Item {
                width: parent.width
                height: parent.height - balloon.lowerHeight
                clip: true
                Image {
                    source: "kzres/SpeechBalloonPLV.svg"
                    sourceSize.width: balloon.width
                    sourceSize.height: balloon.fullHeight
                }
            }
            Item {
                y: parent.height - height
                width: parent.width
                height: balloon.lowerHeight
                clip: true
                Image {
                    y: balloon.lowerHeight - balloon.fullHeight
                    source: "kzres/SpeechBalloonPLV.svg"
                    sourceSize.width: balloon.width
                    sourceSize.height: balloon.fullHeight
                }
            }
        }
        contentItem: Item {
            Column {
                id: items
                x: 38 * menu.pt
                y: 12 * menu.pt
                spacing: 14 * menu.pt
                Repeater {
                    model: ["LOGIN WITH IP ADDRESS", "AUTO-LOGIN PASSWORD", "DEMO MODE"]
                    Rectangle {
                        objectName: "huMenuItem" + index
                        visible: index !== 2 || !menu.m_demo_used
                        width: 212 * menu.pt
                        height: 40 * menu.pt
                        radius: 5 * menu.pt
                        color: itemArea.pressed ? "#ececec" : "#DCDCDC"
                        Text {
                            anchors.fill: parent
                            text: modelData
                            textFormat: Text.PlainText
                            font.bold: true
                            font.pixelSize: 15 * menu.pt
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        MouseArea {
                            id: itemArea
                            anchors.fill: parent
                            onClicked: {
                                menuPopup.close();
                                menu.chosen(index);
                            }
                        }
                    }
                }
            }
        }
    }
}
