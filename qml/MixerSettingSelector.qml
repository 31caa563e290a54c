import QtQuick 2.11
import QtQuick.Controls 2.4

// A drop-down list of the mix detail panel: the entries with their unit;
// the shown entry follows `modelIndex`, a choice is reported by `chosen`.
ComboBox {
    id: sel
    property real pt: window_base.ptNoWide
    property string suffix: ""
    property var modelIndex: 0
    signal chosen(int index)
    width: 172 * pt
    height: 30 * pt
    font.bold: true
    font.pixelSize: 15 * pt
    currentIndex: modelIndex
    displayText: currentIndex >= 0 && currentIndex < count ? model[currentIndex] + suffix : ""
    onActivated: {
        chosen(index);
        currentIndex = Qt.binding(function () { return sel.modelIndex; });
    }
    background: Rectangle {
        color: "#b4b4b4"
        radius: 3 * sel.pt
    }
    indicator: Image {
        x: sel.width - width - 8 * sel.pt
        y: (sel.height - height) / 2
        height: 10 * sel.pt
        fillMode: Image.PreserveAspectFit
        rotation: 180
        source: "Resource/up.svg"
    }
    contentItem: Text {
        leftPadding: 8 * sel.pt
        text: sel.displayText
        textFormat: Text.PlainText
        font: sel.font
        color: "black"
        verticalAlignment: Text.AlignVCenter
    }
    delegate: ItemDelegate {
        width: sel.width
        highlighted: sel.highlightedIndex === index
        background: Rectangle { color: highlighted ? "#cccccc" : "#b4b4b4" }
        contentItem: Text {
            text: modelData + sel.suffix
            textFormat: Text.PlainText
            font: sel.font
            color: "black"
        }
    }
}
