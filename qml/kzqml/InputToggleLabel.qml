import QtQuick 2.11

// Small lit/unlit label of a strip.
Rectangle {
    readonly property real pt: window_base.ptSize
    property bool m_enable: true
    property string m_text: ""
    width: 85 * pt
    height: 18 * pt
    radius: 2 * pt
    color: m_enable ? window_base.enableBlue : window_base.disableGray
    Text {
        anchors.fill: parent
        text: parent.m_text
        textFormat: Text.PlainText
        color: "black"
        font.bold: true
        font.pixelSize: 13 * parent.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
