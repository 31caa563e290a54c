import QtQuick 2.11
import QtQuick.Controls 2.4

// The source drop-down of the mix detail panel: label and name on two
// lines; the shown entry follows `modelIndex`, a choice is reported by
// `chosen`.
ComboBox {
    id: src
    property real pt: window_base.ptNoWide
    property var modelIndex: 0
    signal chosen(int index)
    width: 257 * pt
    height: 36 * pt
    property var sources: []
    model: sources
    textRole: "label"
    currentIndex: modelIndex
    onActivated: {
        chosen(index);
        currentIndex = Qt.binding(function () { return src.modelIndex; });
    }
    readonly property var entry: currentIndex >= 0 && currentIndex < sources.length
                                 ? sources[currentIndex] : ({ label: "", name: "" })
    background: Rectangle {
        color: "#b4b4b4"
        radius: 3 * src.pt
    }
    indicator: Image {
        x: src.width - width - 8 * src.pt
        y: (src.height - height) / 2
        height: 10 * src.pt
        fillMode: Image.PreserveAspectFit
        rotation: 180
        source: "Resource/up.svg"
    }
    contentItem: Item {
        Text {
            objectName: "sourceLabel"
            x: 8 * src.pt
            width: parent.width - 30 * src.pt
            height: parent.height / 2
            text: src.entry.label
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 13 * src.pt
            verticalAlignment: Text.AlignVCenter
        }
        Rectangle {
            x: 4 * src.pt
            y: parent.height / 2
            width: parent.width - 30 * src.pt
            height: 1
            color: "black"
        }
        Text {
            objectName: "sourceName"
            x: 8 * src.pt
            y: parent.height / 2
            width: parent.width - 30 * src.pt
            height: parent.height / 2
            text: src.entry.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12 * src.pt
            verticalAlignment: Text.AlignVCenter
        }
    }
    delegate: ItemDelegate {
        width: src.width
        highlighted: src.highlightedIndex === index
        background: Rectangle { color: highlighted ? "#cccccc" : "#b4b4b4" }
        contentItem: Text {
            text: modelData.label + "  " + modelData.name
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 13 * src.pt
            elide: Text.ElideRight
            color: "black"
        }
    }
}
