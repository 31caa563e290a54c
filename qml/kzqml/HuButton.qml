import QtQuick 2.11

// Text button of the dialogs and panels.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property string m_text: ""
    property real m_fontPixelsize: 14 * pt
    property alias m_border: root.border
    readonly property alias pressed: area.pressed
    signal clicked()

    width: 93 * pt
    height: 45 * pt
    radius: 3 * pt
    color: area.pressed ? "#616161" : "#838383"
    border.color: "black"
    border.width: 1 * pt

    Text {
        anchors.fill: parent
        text: root.m_text
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: root.m_fontPixelsize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
