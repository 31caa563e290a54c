import QtQuick 2.11
import QtQuick.Controls 2.4

// Message box; its slot carries the text in `m_text`.
Rectangle {
    id: root
    objectName: "messageScreen"
    readonly property real pt: window_base.ptSize
    anchors.fill: parent
    color: "#80AAAAAA"

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: box
        width: parent.width * 5 / 6
        height: parent.height * 5 / 6
        anchors.centerIn: parent
        color: "#AAAAAA"
        border.color: "black"
        border.width: 1 * root.pt
        radius: 5 * root.pt

        Flickable {
            id: area
            x: 15 * root.pt
            y: 15 * root.pt
            width: box.width - 30 * root.pt
            height: closeButton.y - 15 * root.pt - y
            clip: true
            contentWidth: message.width
            contentHeight: message.height
            boundsBehavior: Flickable.StopAtBounds
            Text {
                id: message
                objectName: "messageText"
                width: Math.max(area.width, implicitWidth)
                height: Math.max(area.height, implicitHeight)
                text: m_text
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 18 * root.pt
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            ScrollBar.vertical: ScrollBar {
                id: vbar
                policy: area.contentHeight > area.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                contentItem: PresetScrollBarItem { m_pressed: vbar.pressed }
            }
            ScrollBar.horizontal: ScrollBar {
                id: hbar
                policy: area.contentWidth > area.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                contentItem: ScrollBarHorizontal { m_pressed: hbar.pressed }
            }
        }

        HuButton {
            id: closeButton
            objectName: "messageClose"
            m_text: "CLOSE"
            anchors.right: parent.right
            anchors.rightMargin: 50 * root.pt
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15 * root.pt
            onClicked: messageScreenLoader.active = false
        }
    }
}
