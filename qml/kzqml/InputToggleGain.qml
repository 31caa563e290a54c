import QtQuick 2.11

// Gain range indicator of a strip: "GAIN" and "HIGH" or "LOW".
Rectangle {
    readonly property real pt: window_base.ptSize
    property bool m_gain_high: false
    width: 85 * pt
    height: 18 * pt
    radius: 2 * pt
    color: window_base.enableBlue
    Row {
        anchors.centerIn: parent
        spacing: 6 * parent.pt
        Text {
            text: "GAIN"
            color: "#7f000000"
            font.bold: true
            font.pixelSize: 13 * window_base.ptSize
        }
        Text {
            objectName: "gainText"
            text: m_gain_high ? "HIGH" : "LOW"
            color: "black"
            font.bold: true
            font.pixelSize: 13 * window_base.ptSize
        }
    }
}
