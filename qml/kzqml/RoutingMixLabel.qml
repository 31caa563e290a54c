import QtQuick 2.11

// Vertical label beside a group of four source rows of the routing page.
Image {
    id: root
    property string m_text: "MIX IN"
    width: 46 * window_base.ptSize
    height: 154 * window_base.ptSize
    source: "kzres/kz_routing_in.png"

    Text {
        objectName: "routingMixLabelText"
        anchors.centerIn: parent
        rotation: 270
        text: root.m_text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13 * window_base.ptSize
    }
}
