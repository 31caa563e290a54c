import QtQuick 2.11
import ".."

// Compressor thumbnail of a strip.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property bool m_enable: true
    property alias m_ratio: curve.ratio
    property alias m_threshold: curve.threshold
    width: 47 * pt
    height: 47 * pt
    color: m_enable ? window_base.enableBlue : window_base.disableGray
    Comp {
        id: curve
        anchors.fill: parent
        anchors.margins: 1 * root.pt
        opacity: 0.6
    }
}
