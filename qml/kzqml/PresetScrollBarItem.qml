import QtQuick 2.11

// Handle of a vertical scroll bar.
Rectangle {
    id: root
    property bool m_pressed: false
    implicitWidth: 12 * window_base.ptSize
    radius: width / 2
    color: "#B3818181"
    border.width: 1 * window_base.ptSize
    border.color: "#464646"
    opacity: m_pressed ? 0.9 : 0.7
}
