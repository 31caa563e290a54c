import QtQuick 2.11

// Small text button of the debug page, the settings page and the panels.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property string m_text: ""
    readonly property alias pressed: area.pressed
    signal clicked()

    width: 90 * pt
    height: 25 * pt
    radius: 3 * pt
    color: area.pressed ? "#76A5EF" : "#C2D0E6"
    border.color: area.pressed ? "#486A9F" : "#7C7C7C"
    border.width: 1 * pt

    Text {
        anchors.fill: parent
        text: root.m_text
        textFormat: Text.PlainText
        font.pixelSize: 15 * root.pt
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
