import QtQuick 2.11

// Handle of a horizontal scroll bar; the owning ScrollBar is its parent's
// control and reports whether it is pressed.
Rectangle {
    id: root
    property bool m_pressed: false
    implicitHeight: 12 * window_base.ptSize
    radius: height / 2
    color: "#B3818181"
    border.width: 1 * window_base.ptSize
    border.color: "#464646"
    opacity: m_pressed ? 0.9 : 0.7
}
