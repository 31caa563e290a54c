import QtQuick 2.11

// Row and page button of the preset lists: a plate with a bold label, dimmed
// while disabled.
MouseArea {
    id: root
    readonly property real pt: window_base.ptSize
    property string m_label: ""
    property color m_color: "#3c3c3c"
    property color m_color_pressed: "#282828"

    width: 100 * pt
    height: 44 * pt

    Rectangle {
        anchors.fill: parent
        radius: 2 * root.pt
        color: !root.enabled ? "#191919" : (root.pressed ? root.m_color_pressed : root.m_color)
    }
    Text {
        anchors.fill: parent
        text: root.m_label
        textFormat: Text.PlainText
        color: root.enabled ? "white" : window_base.disableGray
        font.bold: true
        font.pixelSize: 15 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
