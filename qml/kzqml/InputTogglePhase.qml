import QtQuick 2.11

// Phase indicator of a strip.
Rectangle {
    readonly property real pt: window_base.ptSize
    property bool m_enable: true
    width: 85 * pt
    height: 18 * pt
    radius: 2 * pt
    color: m_enable ? window_base.enableBlue : window_base.disableGray
    Image {
        anchors.centerIn: parent
        source: "kzres/kz_phase.svg"
        width: 8 * parent.pt
        height: 10 * parent.pt
        sourceSize.width: width
        sourceSize.height: height
    }
}
