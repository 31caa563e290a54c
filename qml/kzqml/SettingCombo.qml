import QtQuick 2.11
import QtQuick.Controls 2.4

// Drop-down list of the settings page. With `m_follow` on it shows the
// model's value `m_index`: a choice goes out through `chosen` and the list
// shows the model again until the unit reports the new value. With it off
// the list keeps the user's choice.
ComboBox {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_index: -1
    property bool m_follow: true
    property var m_texts: []
    signal chosen(int index)

    width: 126 * pt
    height: 25 * pt
    model: m_texts
    currentIndex: m_index
    onActivated: {
        root.chosen(index);
        if (root.m_follow)
            root.currentIndex = Qt.binding(function () { return root.m_index; });
        else
            root.currentIndex = index;
    }
    background: Rectangle {
        color: "#F2F2F2"
        radius: 3 * root.pt
    }
    contentItem: Text {
        leftPadding: 12 * root.pt
        text: root.displayText
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 15 * root.pt
        font.weight: Font.Medium
    }
    indicator: Image {
        source: "../Resource/up.svg"
        rotation: 180
        height: (root.pressed ? 12 : 10) * root.pt
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        x: root.width - 12 * root.pt - width / 2
        y: (root.height - height) / 2
    }
    delegate: ItemDelegate {
        objectName: "entry" + index
        width: root.width
        height: 25 * root.pt
        highlighted: root.highlightedIndex === index
        contentItem: Text {
            text: modelData
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15 * root.pt
            font.weight: Font.Medium
        }
    }
}
