import QtQuick 2.11
import QtQuick.Controls 2.4

// Busy overlay: covers the content area and takes every click while the unit
// works through a batch of commands.
Rectangle {
    id: root
    objectName: "workingScreen"
    readonly property real pt: window_base.ptSize
    property int m_taps: 0
    anchors.fill: parent
    color: "#80282828"

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    BusyIndicator {
        id: indicator
        width: 64 * root.pt
        height: 64 * root.pt
        anchors.centerIn: parent
        running: true
        palette.dark: "white"

        // Hidden input: five taps on the busy indicator, each within 600 ms of
        // the one before, show the OPEN button of the log viewer. A user
        // waiting for the unit does not tap the indicator five times that fast.
        MouseArea {
            objectName: "workingTapArea"
            anchors.fill: parent
            onClicked: {
                root.m_taps = tapTimer.running ? root.m_taps + 1 : 1;
                tapTimer.restart();
                if (root.m_taps >= 5)
                    openButton.visible = true;
            }
        }
        Timer {
            id: tapTimer
            interval: 600
        }
    }

    DbgButton {
        id: openButton
        objectName: "workingOpen"
        visible: false
        m_text: "OPEN"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: indicator.bottom
        anchors.topMargin: 20 * root.pt
        onClicked: rwlogScreenLoader.active = true
    }
}
