import QtQuick 2.11

// Arrow button; its click area reaches `wide` beyond the visible plate on
// every side so that a press near the plate still hits it. The owner handles
// the presses through the signals.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property real true_x: 0
    property real true_y: 0
    property real wide: 4 * pt
    readonly property alias pressed: area.pressed
    signal clicked()
    signal pressedSignal()
    signal released()

    x: true_x - wide
    y: true_y - wide
    width: 35 * pt + 2 * wide
    height: 35 * pt + 2 * wide

    Rectangle {
        x: root.wide
        y: root.wide
        width: 35 * root.pt
        height: 35 * root.pt
        radius: 2 * root.pt
        color: area.pressed ? "#616161" : "#838383"
        Image {
            anchors.centerIn: parent
            source: "kzres/s_left.svg"
            sourceSize.height: 9.75 * root.pt
            height: 9.75 * root.pt
            fillMode: Image.PreserveAspectFit
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.clicked()
        onPressed: root.pressedSignal()
        onReleased: root.released()
    }
}
