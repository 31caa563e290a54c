import QtQuick 2.11

// On/off plate of the detail panels.
Rectangle {
    id: root
    property bool enable: false
    property alias text: label.text
    property alias font: label.font

    radius: 2 * window_base.ptSize
    color: enable ? window_base.enableBlue : window_base.disableGray

    Text {
        id: label
        anchors.fill: parent
        textFormat: Text.PlainText
        font.pixelSize: 12 * window_base.ptSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
