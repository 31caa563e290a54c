import QtQuick 2.11
import QtQuick.Controls 2.4

// Confirmation box: the question in `m_text`; the answer goes to
// `m_callback_item.ok()` or `.cancel()`.
Rectangle {
    id: root
    objectName: "confirmScreen"
    readonly property real pt: window_base.ptSize
    anchors.fill: parent
    color: "#80AAAAAA"

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    function answer(confirmed) {
        var callback = m_callback_item;
        confirmScreenLoader.active = false;
        if (callback) {
            if (confirmed)
                callback.ok();
            else
                callback.cancel();
        }
    }

    Rectangle {
        id: box
        width: parent.width * 5 / 6
        height: parent.height * 5 / 6
        anchors.centerIn: parent
        color: "#AAAAAA"
        border.color: "black"
        border.width: 1 * root.pt
        radius: 3 * root.pt

        Flickable {
            id: area
            x: 15 * root.pt
            y: 15 * root.pt
            width: box.width - 30 * root.pt
            height: okButton.y - 15 * root.pt - y
            clip: true
            contentWidth: question.width
            contentHeight: question.height
            boundsBehavior: Flickable.StopAtBounds
            Text {
                id: question
                objectName: "confirmText"
                width: Math.max(area.width, implicitWidth)
                height: Math.max(area.height, implicitHeight)
                text: m_text
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 18 * root.pt
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            ScrollBar.vertical: ScrollBar {
                id: vbar
                policy: area.contentHeight > area.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                contentItem: PresetScrollBarItem { m_pressed: vbar.pressed }
            }
            ScrollBar.horizontal: ScrollBar {
                id: hbar
                policy: area.contentWidth > area.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                contentItem: ScrollBarHorizontal { m_pressed: hbar.pressed }
            }
        }

        HuButton {
            id: okButton
            objectName: "confirmOk"
            m_text: "OK"
            m_border.width: 2 * root.pt
            m_border.color: "#343434"
            x: box.width / 4 - width / 2
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15 * root.pt
            onClicked: root.answer(true)
        }
        HuButton {
            objectName: "confirmClose"
            m_text: "CLOSE"
            m_border.width: 2 * root.pt
            m_border.color: "#343434"
            x: box.width * 3 / 4 - width / 2
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15 * root.pt
            onClicked: root.answer(false)
        }
    }
}
