import QtQuick 2.11

// One-line text entry: caption `m_text`, the text in `m_data` on opening and
// on closing; the answer goes to `m_callback_item.ok()` or `.cancel()`.
Rectangle {
    id: root
    objectName: "textInputScreen"
    readonly property real pt: window_base.ptSize
    anchors.fill: parent
    color: "#80AAAAAA"

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    // What the user types first goes into the field. The dialog is modal:
    // its buttons answer at the first click while the text is typed, so the
    // click catcher the field raises is put away, also when the field takes
    // the keyboard again.
    Component.onCompleted: field.forceActiveFocus()

    function answer(confirmed) {
        var callback = m_callback_item;
        textInputScreenLoader.m_data = field.text;
        textInputScreenLoader.active = false;
        if (callback) {
            if (confirmed)
                callback.ok();
            else
                callback.cancel();
        }
    }

    Rectangle {
        id: box
        x: parent.width / 4
        y: parent.height / 4
        width: parent.width / 2
        height: parent.height / 2
        color: "#AAAAAA"
        border.color: "black"
        border.width: 1 * root.pt
        radius: 3 * root.pt

        Text {
            width: parent.width
            height: parent.height / 2
            text: m_text
            textFormat: Text.PlainText
            color: "black"
            font.bold: true
            font.pixelSize: 24 * root.pt
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Rectangle {
            id: fieldPlate
            x: 15 * root.pt
            y: box.height / 2 + 15 * root.pt
            width: box.width - 30 * root.pt
            height: 36 * root.pt
            color: "snow"
            Q61TextInput {
                id: field
                objectName: "textInputField"
                anchors.fill: parent
                anchors.margins: 5 * root.pt
                m_bind_text: m_data
                m_f_kuuhaku_modoshi: false
                color: "black"
                font.bold: true
                font.pixelSize: 24 * root.pt
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                onActiveFocusChanged: {
                    if (activeFocus)
                        focusRobber.visible = false;
                }
            }
            WakuTF {
                m_trg_visible: field
                m_trg_waku: fieldPlate
            }
        }

        HuButton {
            objectName: "textInputOk"
            m_text: "OK"
            x: box.width / 4 - width / 2
            y: box.height * 3 / 4
            onClicked: root.answer(true)
        }
        HuButton {
            objectName: "textInputCancel"
            m_text: "CANCEL"
            x: box.width * 3 / 4 - width / 2
            y: box.height * 3 / 4
            onClicked: root.answer(false)
        }
    }
}
