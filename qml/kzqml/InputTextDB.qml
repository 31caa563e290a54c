import QtQuick 2.11

// A level read-out with a small "dB".
Item {
    readonly property real pt: window_base.ptSize
    property string m_text: ""
    width: 45 * pt
    height: 25 * pt
    Text {
        objectName: "dbText"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: parent.m_text
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 13 * parent.pt
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: "dB"
        color: "silver"
        font.bold: true
        font.pixelSize: 8 * parent.pt
    }
}
