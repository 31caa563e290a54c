import QtQuick 2.11

// Mute button of a strip.
MouseArea {
    id: root
    readonly property real pt: window_base.ptSize
    property bool m_f_mute: false
    width: 38 * pt
    height: 38 * pt
    Image {
        anchors.centerIn: parent
        source: root.m_f_mute ? "kzres/zr_mute-on.svg" : "kzres/zr_mute-off.svg"
        width: 28 * root.pt
        height: 26 * root.pt
        sourceSize.width: width
        sourceSize.height: height
    }
    Rectangle {
        anchors.fill: parent
        color: "#80123456"
        visible: root.pressed
    }
}
