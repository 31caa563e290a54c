import QtQuick 2.11

// Group button of a strip; its touch area reaches 4 beyond the button.
MouseArea {
    id: root
    readonly property real pt: window_base.ptSize
    property bool m_enable: false
    property real true_x: 0
    property real true_y: 0
    x: true_x - 4 * pt
    y: true_y - 4 * pt
    width: 68 * pt
    height: 38 * pt
    Rectangle {
        x: 4 * root.pt
        y: 4 * root.pt
        width: 60 * root.pt
        height: 30 * root.pt
        radius: 3 * root.pt
        color: root.m_enable ? (root.pressed ? window_base.enableBlue_pressed : window_base.enableBlue)
                             : (root.pressed ? window_base.disableGray_pressed : window_base.disableGray)
        Text {
            anchors.centerIn: parent
            text: "GROUP"
            font.bold: true
            font.pixelSize: 13 * root.pt
        }
    }
}
