import QtQuick 2.11

// Text button of the settings page and its pop-ups; it takes clicks a little
// above and below its plate.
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
    border.width: 1 * pt
    border.color: area.pressed ? "#486A9F" : "#7C7C7C"

    Text {
        anchors.fill: parent
        text: root.m_text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 15 * root.pt
        font.weight: Font.Medium
    }
    MouseArea {
        id: area
        objectName: "clickArea"
        width: parent.width
        height: 36 * root.pt
        anchors.centerIn: parent
        onClicked: root.clicked()
    }
}
