import QtQuick 2.11
import QtQuick.Controls 2.4

// The application log over the whole window; it can leave the meter records
// out and save the log to a file.
Rectangle {
    id: root
    objectName: "rwlogScreen"
    readonly property real pt: window_base.ptSize
    property bool f_meter: false

    anchors.fill: parent
    color: "#445566"
    radius: 5 * pt
    border.color: "black"
    border.width: 1 * pt

    Component.onCompleted: rwlog.logToUI(f_meter)

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    Flickable {
        id: area
        // Below the button row, so no button lies over the log.
        x: 5 * root.pt
        y: 70 * root.pt
        width: root.width - 10 * root.pt
        // The horizontal scroll bar stands below the text, not over its
        // last line.
        height: root.height - 75 * root.pt - (hbar.policy === ScrollBar.AlwaysOn ? hbar.height : 0)
        clip: true
        contentWidth: logText.width
        contentHeight: logText.height
        boundsBehavior: Flickable.StopAtBounds
        Text {
            id: logText
            objectName: "logText"
            width: Math.max(area.width, implicitWidth)
            height: Math.max(area.height, implicitHeight)
            text: rwlog.logStr
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            color: "snow"
            font.pixelSize: 12 * root.pt
        }
        ScrollBar.vertical: ScrollBar {
            id: vbar
            policy: area.contentHeight > area.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            contentItem: PresetScrollBarItem { m_pressed: vbar.pressed }
        }
        ScrollBar.horizontal: ScrollBar {
            id: hbar
            parent: root
            x: area.x
            y: area.y + area.height
            width: area.width
            policy: area.contentWidth > area.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            contentItem: ScrollBarHorizontal { m_pressed: hbar.pressed }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 30 * root.pt
        y: 20 * root.pt
        spacing: 10 * root.pt
        layoutDirection: Qt.RightToLeft
        HuButton {
            objectName: "logClose"
            m_text: "CLOSE"
            onClicked: rwlogScreenLoader.active = false
        }
        HuButton {
            objectName: "logMeter"
            m_text: "METER"
            onClicked: {
                root.f_meter = !root.f_meter;
                rwlog.logToUI(root.f_meter);
            }
        }
        HuButton {
            objectName: "logSave"
            visible: isWindows || isMac
            m_text: "SAVE"
            onClicked: rwlog.saveLog()
        }
    }
}
