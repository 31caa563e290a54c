import QtQuick 2.11

// Round handle of one equaliser band, labelled with the band's symbol.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property string symbol: ""
    property bool focused: false
    property color iconColor: "#356fff"

    width: (focused ? 30 : 26) * pt
    height: width
    radius: width / 2
    color: iconColor
    border.color: focused ? "white" : "black"
    border.width: (focused ? 3 : 1) * pt

    Text {
        anchors.centerIn: parent
        text: root.symbol
        textFormat: Text.PlainText
        color: "black"
        font.pixelSize: 16 * root.pt
        font.bold: true
    }
}
