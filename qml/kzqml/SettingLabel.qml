import QtQuick 2.11

// Label of a settings row: right-aligned in its box.
Text {
    width: 247 * window_base.ptSize
    height: 18 * window_base.ptSize
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    font.pixelSize: 15 * window_base.ptSize
    font.weight: Font.Medium
}
