import QtQuick 2.11
import QtQuick.Controls 2.4

// Drop-down list of the GPI page: a grey plate with the chosen text on at
// most `m_lines` lines and a pop-up list just below it with a scroll bar
// that is always shown.
ComboBox {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_lines: 2
    property int m_visible_rows: 6

    width: 200 * pt
    height: 46 * pt
    currentIndex: -1

    background: Rectangle {
        color: root.pressed ? "#818181" : "#acacac"
        radius: 2 * root.pt
    }
    contentItem: Text {
        leftPadding: 18 * root.pt
        rightPadding: 40 * root.pt
        text: root.currentIndex < 0 ? "" : root.displayText
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        wrapMode: root.m_lines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: root.m_lines
        elide: Text.ElideRight
        font.pixelSize: 12 * root.pt
    }
    indicator: Image {
        source: "kzres/s_down.svg"
        height: 9.75 * root.pt
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        x: root.width - 20 * root.pt - width
        y: (root.height - height) / 2
    }
    delegate: ItemDelegate {
        id: entry
        objectName: "entry" + index
        width: root.width
        height: 47 * root.pt
        padding: 0
        highlighted: root.highlightedIndex === index
        background: Rectangle {
            color: entry.highlighted ? "#818181" : "#acacac"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1 * root.pt
                color: "white"
            }
        }
        contentItem: Text {
            leftPadding: 18 * root.pt
            rightPadding: 16 * root.pt
            bottomPadding: 1 * root.pt
            text: modelData
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            wrapMode: root.m_lines > 1 ? Text.Wrap : Text.NoWrap
            maximumLineCount: root.m_lines
            elide: Text.ElideRight
            font.pixelSize: 12 * root.pt
        }
    }
    popup: Popup {
        y: root.height
        width: root.width
        height: Math.min(root.count, root.m_visible_rows) * 47 * root.pt
        padding: 0
        background: Rectangle { color: "#acacac" }
        contentItem: ListView {
            clip: true
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                id: bar
                policy: ScrollBar.AlwaysOn
                contentItem: PresetScrollBarItem { m_pressed: bar.pressed }
            }
        }
    }
}
