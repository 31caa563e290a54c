import QtQuick 2.11

// Opens and closes the device browser.
Rectangle {
    id: root
    objectName: "huExpandButton"
    readonly property real pt: window_base.ptSize
    property bool m_expand: true

    width: 48 * pt
    height: 48 * pt
    y: 612 * pt
    x: (m_expand ? 330 : 40) * pt
    radius: 3 * pt
    color: area.pressed ? "#80818283" : "#40000000"

    Image {
        x: 6 * root.pt
        y: 3 * root.pt
        width: 36 * root.pt
        height: 42 * root.pt
        sourceSize.width: width
        sourceSize.height: height
        source: root.m_expand ? "kzres/device_tab_open.svg" : "kzres/device_tab_close.svg"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.m_expand = !root.m_expand
    }
}
