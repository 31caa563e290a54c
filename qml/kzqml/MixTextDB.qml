import QtQuick 2.11

// A meter read-out with a small "dB" caption. The value takes the colour of
// the nearest enclosing `g_dbtext_color`: black in the master section, the
// window's white elsewhere.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property string m_text: ""
    property color m_dbtext_color: "silver"
    readonly property color valueColor: typeof g_dbtext_color !== "undefined" ? g_dbtext_color : "white"

    width: 44 * pt
    height: 33 * pt

    Text {
        id: value
        objectName: "mixTextDBValue"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height * 0.6
        text: root.m_text
        textFormat: Text.PlainText
        color: root.valueColor
        font.bold: true
        font.pixelSize: 13 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: "dB"
        textFormat: Text.PlainText
        color: root.m_dbtext_color
        font.bold: true
        font.pixelSize: 8 * root.pt
    }
}
