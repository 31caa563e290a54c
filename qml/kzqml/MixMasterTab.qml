import QtQuick 2.11

// One of the four mix tabs of the master section.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_index: 0
    readonly property int m_chno: m_index + 1
    property bool m_selected: false
    property string m_text: ""
    readonly property var m_image: ["kzres/mix_no_1.svg", "kzres/mix_no_2.svg", "kzres/mix_no_3.svg",
        "kzres/mix_no_4.svg"]
    signal clicked()

    width: 74 * pt
    height: 55 * pt
    radius: 3 * pt
    color: m_selected ? "#b3b3b3" : "#454545"

    Image {
        x: 5 * root.pt
        y: 4 * root.pt
        height: 18 * root.pt
        sourceSize.height: 18 * root.pt
        fillMode: Image.PreserveAspectFit
        source: root.m_image[root.m_index]
    }
    Text {
        objectName: "mixTabName"
        x: 2 * root.pt
        y: 28 * root.pt
        width: 68 * root.pt
        height: 20 * root.pt
        text: root.m_text
        textFormat: Text.PlainText
        color: "black"
        font.bold: true
        font.pixelSize: 13 * root.pt
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
