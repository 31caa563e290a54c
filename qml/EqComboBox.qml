import QtQuick 2.11
import QtQuick.Controls 2.4

// Drop-down selector of an equaliser value with a stepping arrow on each
// side. Every arrow step and every popup choice emits `activated`, so the
// owner sends the new value; setting `currentIndex` sends nothing.
ComboBox {
    id: root
    readonly property real pt: window_base.ptSize
    property bool incrementReverse: false
    property string text: "dB"
    property real textY: 31 * pt
    property alias textAnchors: unitLabel.anchors
    property real leftRoation: 180
    property real rightRoation: 0
    property string leftSource: "Resource/up.svg"
    property string rightSource: "Resource/up.svg"

    // 1000 -> 1.0k, 2200 -> 2.2k, 12000 -> 12.0k; other texts stay.
    function toKiro(s) {
        var t = String(s);
        if (t.length > 3 && t.substring(t.length - 2) === "00")
            return t.substring(0, t.length - 3) + "." + t.charAt(t.length - 3) + "k";
        return t;
    }

    // One option on, towards the end of the list (`dir` 1) or its start (-1).
    function step(dir) {
        var next = currentIndex + dir;
        if (next < 0 || next >= count)
            return;
        currentIndex = next;
        activated(next);
    }
    function leftStep() { step(incrementReverse ? 1 : -1); }
    function rightStep() { step(incrementReverse ? -1 : 1); }

    width: 48 * pt
    height: 44 * pt
    font.pixelSize: 14 * pt

    background: Rectangle { color: "black" }
    indicator: Item {}
    contentItem: Text {
        topPadding: 12 * root.pt
        text: root.toKiro(root.displayText)
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        elide: Text.ElideRight
    }

    Text {
        id: unitLabel
        y: root.textY
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.text
        textFormat: Text.PlainText
        color: "#6e6e6e"
        font.pixelSize: 9 * root.pt
    }

    Rectangle {
        id: leftArrow
        objectName: "leftArrow"
        visible: root.enabled
        x: -width
        width: 36 * root.pt
        height: root.height
        color: "#828282"
        Image {
            anchors.centerIn: parent
            source: root.leftSource
            rotation: root.leftRoation
            sourceSize.height: 10 * root.pt
            height: 10 * root.pt
            fillMode: Image.PreserveAspectFit
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.leftStep()
        }
    }
    Rectangle {
        id: rightArrow
        objectName: "rightArrow"
        visible: root.enabled
        x: root.width
        width: 36 * root.pt
        height: root.height
        color: "#828282"
        Image {
            anchors.centerIn: parent
            source: root.rightSource
            rotation: root.rightRoation
            sourceSize.height: 10 * root.pt
            height: 10 * root.pt
            fillMode: Image.PreserveAspectFit
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.rightStep()
        }
    }

    delegate: ItemDelegate {
        width: root.width
        height: 36 * root.pt
        highlighted: root.highlightedIndex === index
        contentItem: Text {
            text: root.toKiro(modelData)
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: 14 * root.pt
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle { color: highlighted ? "#cccccc" : "#b4b4b4" }
    }

    popup: Popup {
        y: root.height
        width: root.width
        topMargin: 6
        bottomMargin: 6
        implicitHeight: Math.min(contentItem.implicitHeight, window_base.height - 12)
        padding: 0
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle { color: "#b4b4b4" }
    }
}
