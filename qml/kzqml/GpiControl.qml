import QtQuick 2.11

// Caption of a GPI control terminal.
Item {
    readonly property real pt: window_base.ptSize
    width: 420 * pt
    height: 46 * pt

    Text {
        objectName: "gpiControlCaption"
        x: 20 * parent.pt
        y: 52 * parent.pt
        width: 186 * parent.pt
        height: 46 * parent.pt
        text: "VOLUME"
        textFormat: Text.PlainText
        color: "#292929"
        font.bold: true
        font.pixelSize: 14 * parent.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
