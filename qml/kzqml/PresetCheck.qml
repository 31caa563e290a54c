import QtQuick 2.11

// Tick box of a preset row; the owner toggles `m_f_selected` on a click.
MouseArea {
    id: root
    readonly property real pt: window_base.ptSize
    property bool m_f_selected: false

    width: 51 * pt
    height: 53 * pt

    Rectangle {
        id: square
        x: 17 * root.pt
        y: 26 * root.pt
        width: 15 * root.pt
        height: 15 * root.pt
        color: root.m_f_selected ? "#41ccff" : "#a0a0a0"
    }
    Image {
        objectName: "presetCheckMark"
        visible: root.m_f_selected
        source: "kzres/check.svg"
        x: square.x
        width: 16.2 * root.pt
        height: width
        y: square.y + square.height - height
        sourceSize.width: width
        sourceSize.height: height
    }
}
