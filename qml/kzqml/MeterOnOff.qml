import QtQuick 2.11

// Switches the selected unit's meters on and off.
Rectangle {
    id: root
    objectName: "meterOnOff"
    readonly property real pt: window_base.ptSize
    readonly property bool on: window_base.g_f_meter_enable

    width: 126 * pt
    height: 25 * pt
    radius: 2 * pt
    border.width: 1 * pt
    color: on ? (area.pressed ? "#76A5EF" : "#C2D0E6") : (area.pressed ? "#486A9F" : "#7C7C7C")
    border.color: on ? (area.pressed ? "#486A9F" : "#7C7C7C")
                     : (area.pressed ? "#191919" : window_base.disableGray_pressed)

    Text {
        anchors.fill: parent
        text: root.on ? "ON" : "OFF"
        textFormat: Text.PlainText
        color: "black"
        font.bold: true
        font.pixelSize: 13 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: {
            window_base.g_f_meter_enable = !window_base.g_f_meter_enable;
            udpkz.requestMeter(window_base.g_f_meter_enable);
        }
    }
}
