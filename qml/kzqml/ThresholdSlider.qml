import QtQuick 2.11
import QtQuick.Controls 2.4

// Vertical slider of the limiter threshold: 0 dB at the top, -54 dB at the
// bottom, whole decibels.
Slider {
    id: root
    readonly property real pt: window_base.ptNoWide
    orientation: Qt.Vertical
    from: -54
    to: 0
    stepSize: 1
    snapMode: Slider.SnapAlways
    background: Rectangle {
        x: (root.width - width) / 2
        width: 6 * root.pt
        height: root.height
        color: "black"
    }
    handle: Image {
        x: (root.width - width) / 2
        y: root.visualPosition * (root.height - height)
        width: 28 * root.pt
        height: 17 * root.pt
        rotation: 90
        source: "../Resource/inputSetting/TRIM_point.svg"
        sourceSize.height: 28 * root.pt
    }
}
