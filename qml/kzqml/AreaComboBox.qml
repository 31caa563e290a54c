import QtQuick 2.11
import QtQuick.Controls 2.4

// Drop-down list of the VELDRA page. Each entry shows its display name above
// a rule and the name of the channel behind it below. The list shows the
// entry `m_index` that the owner derives from the model; choosing an entry
// only reports it through `chosen`, so the list changes when the unit has
// reported the new value.
ComboBox {
    id: root
    readonly property real pt: window_base.ptSize
    property var m_names: []
    property var m_channels: []
    property int m_index: 0
    property bool m_scrolling: false
    signal chosen(int index)

    model: m_names
    currentIndex: m_index
    onActivated: {
        chosen(index);
        currentIndex = Qt.binding(function () { return root.m_index; });
    }

    function channelOf(i) {
        var c = m_channels[i];
        return c === undefined || c === null ? "" : String(c);
    }

    background: Rectangle {
        radius: 3 * root.pt
        color: "#aaaaaa"
    }

    indicator: Image {
        x: root.width - width / 2 - 24 * root.pt
        anchors.verticalCenter: parent.verticalCenter
        height: (root.pressed ? 12 : 10) * root.pt
        width: height * 1.6
        rotation: 180
        source: "../Resource/up.svg"
        sourceSize.width: width
        sourceSize.height: height
    }

    contentItem: Item {
        Text {
            objectName: "areaComboName"
            x: 8 * root.pt
            width: parent.width - 16 * root.pt
            height: parent.height / 2
            text: root.m_names[root.currentIndex] === undefined ? "" : String(root.m_names[root.currentIndex])
            textFormat: Text.PlainText
            color: "#646464"
            font.pixelSize: 12 * root.pt
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Rectangle {
            x: 8 * root.pt
            y: parent.height / 2
            width: 202 * root.pt
            height: 1 * root.pt
            color: "black"
        }
        Text {
            objectName: "areaComboChannel"
            x: 8 * root.pt
            y: parent.height / 2
            width: parent.width - 16 * root.pt
            height: parent.height / 2
            text: root.channelOf(root.currentIndex)
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: 15 * root.pt
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    delegate: ItemDelegate {
        id: entry
        width: root.width
        height: root.height + 5 * root.pt
        padding: 0
        highlighted: root.highlightedIndex === index
        background: Rectangle {
            color: entry.highlighted ? "#cccccc" : "#aaaaaa"
            border.color: "white"
            border.width: 1 * root.pt
        }
        contentItem: Item {
            Text {
                x: 8 * root.pt
                width: parent.width - 16 * root.pt
                height: parent.height / 2
                text: modelData
                textFormat: Text.PlainText
                color: "#646464"
                font.pixelSize: 12 * root.pt
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            Rectangle {
                x: 8 * root.pt
                y: parent.height / 2
                width: 202 * root.pt
                height: 1 * root.pt
                color: "black"
            }
            Text {
                x: 8 * root.pt
                y: parent.height / 2
                width: parent.width - 16 * root.pt
                height: parent.height / 2
                text: root.channelOf(index)
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: 15 * root.pt
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    popup: Popup {
        y: root.height
        width: root.width
        padding: 0
        margins: 6 * root.pt
        implicitHeight: root.m_scrolling
            ? Math.min(entries.contentHeight, window_base.height - 12 * root.pt)
            : entries.contentHeight
        background: Rectangle { color: "white" }
        contentItem: ListView {
            id: entries
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                id: vbar
                visible: root.m_scrolling && entries.contentHeight > entries.height
                policy: ScrollBar.AlwaysOn
                contentItem: Rectangle {
                    implicitWidth: 20 * root.pt
                    radius: width / 2
                    color: "#B3404040"
                    border.width: 1 * root.pt
                    border.color: "#464646"
                    opacity: vbar.pressed ? 0.9 : 0.7
                }
            }
        }
    }
}
