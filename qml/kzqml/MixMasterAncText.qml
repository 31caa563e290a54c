import QtQuick 2.11

// One line of the mix summary: lit while its ducker or compensator is on.
Text {
    property bool m_enable: false
    textFormat: Text.PlainText
    font.bold: true
    font.pixelSize: 12 * window_base.ptSize
    elide: Text.ElideRight
    color: m_enable ? "#00cdff" : "#b3b3b3"
}
