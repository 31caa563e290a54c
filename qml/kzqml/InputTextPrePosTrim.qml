import QtQuick 2.11

// Caption of a strip section ("PRE", "POST", "TRIM").
Text {
    // At least the design box; wider where the font needs it.
    width: Math.max(30 * window_base.ptSize, implicitWidth)
    height: 20 * window_base.ptSize
    text: "POST"
    textFormat: Text.PlainText
    color: "#aaaaaa"
    font.bold: true
    font.pixelSize: 13 * window_base.ptSize
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignBottom
}
