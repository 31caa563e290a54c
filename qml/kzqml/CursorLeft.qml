import QtQuick 2.11

// Arrow button; its click area reaches `wide` beyond the visible plate on
// every side so that a press near the plate still hits it. The owner handles
// the presses through the signals. The button is its own click area, one
// item less on pages that hold dozens of them.
MouseArea {
    id: root
    readonly property real pt: window_base.ptSize
    property real true_x: 0
    property real true_y: 0
    property real wide: 4 * pt
    signal pressedSignal()

    x: true_x - wide
    y: true_y - wide
    width: 35 * pt + 2 * wide
    height: 35 * pt + 2 * wide
    onPressed: pressedSignal()

    Rectangle {
        x: root.wide
        y: root.wide
        width: 35 * root.pt
        height: 35 * root.pt
        radius: 2 * root.pt
        color: root.pressed ? "#616161" : "#838383"
        Image {
            anchors.centerIn: parent
            source: "kzres/s_left.svg"
            sourceSize.height: 9.75 * root.pt
            height: 9.75 * root.pt
            fillMode: Image.PreserveAspectFit
        }
    }
}
