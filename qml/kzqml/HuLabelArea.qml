import QtQuick 2.11

// Label plate of the device browser, sized to its text.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property string m_text: ""
    property color m_text_color: "#acacac"
    property bool m_rightText: false

    width: Math.ceil(label.contentWidth) + 6 * pt
    height: label.implicitHeight + 6 * pt
    radius: 3 * pt
    color: "#80000000"

    Text {
        id: label
        objectName: "labelText"
        x: 3 * root.pt
        y: 3 * root.pt
        // The laid-out lines, which can be a fraction wider than the
        // implicit width.
        width: Math.ceil(contentWidth)
        text: root.m_text
        textFormat: Text.PlainText
        color: root.m_text_color
        font.bold: true
        font.pixelSize: 15 * root.pt
        horizontalAlignment: root.m_rightText ? Text.AlignRight : Text.AlignHCenter
    }
}
