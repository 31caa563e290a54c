import QtQuick 2.11

// The administrator password prompt for one unit: its name in `m_text`, the
// password in `m_data`; the answer goes to `m_callback_item`.
Rectangle {
    id: root
    objectName: "manualLoginScreen"
    readonly property real pt: window_base.ptSize
    anchors.fill: parent
    color: "#80AAAAAA"

    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    // What the user types first goes into the password. The prompt is
    // modal: its buttons take the first click while the password is typed,
    // so the click catcher the field raised is put away.
    Component.onCompleted: {
        field.forceActiveFocus();
        focusRobber.visible = false;
    }

    function answer(confirmed) {
        var callback = m_callback_item;
        // A cancelled password is not kept for the next opening.
        manualLoginScreenLoader.m_data = confirmed ? field.text : "";
        manualLoginScreenLoader.active = false;
        if (callback) {
            if (confirmed)
                callback.ok();
            else
                callback.cancel();
        }
    }

    Rectangle {
        id: box
        width: 600 * root.pt
        height: 400 * root.pt
        anchors.centerIn: parent
        color: "#AAAAAA"
        border.color: "black"
        border.width: 1 * root.pt
        radius: 3 * root.pt

        Text {
            x: 15 * root.pt
            y: 65 * root.pt
            text: "LOGIN TO:"
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18 * root.pt
        }
        Text {
            objectName: "loginUnitName"
            x: 15 * root.pt
            y: 80 * root.pt
            width: 570 * root.pt
            height: 120 * root.pt
            text: m_text
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18 * root.pt
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 4
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            x: 15 * root.pt
            y: 250 * root.pt
            height: 36 * root.pt
            text: "ADMINISTRATOR PASSWORD:"
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18 * root.pt
            verticalAlignment: Text.AlignVCenter
        }
        Rectangle {
            id: fieldPlate
            x: 300 * root.pt
            y: 250 * root.pt
            width: 280 * root.pt
            height: 36 * root.pt
            color: "snow"
            Q61TextInput {
                id: field
                objectName: "adminPasswordField"
                anchors.fill: parent
                anchors.leftMargin: 12 * root.pt
                anchors.rightMargin: 12 * root.pt
                verticalAlignment: TextInput.AlignVCenter
                m_bind_text: m_data
                m_f_kuuhaku_modoshi: false
                echoMode: TextInput.Password
                passwordMaskDelay: 5000
                font.pixelSize: 18 * root.pt
                validator: RegExpValidator { regExp: /[A-Za-z0-9!#$%&()*+,\-.=;\[\]^_'{}~@`]{1,20}/ }
            }
            WakuTF {
                m_trg_visible: field
                m_trg_waku: fieldPlate
            }
        }
        HuButton {
            objectName: "manualLoginOk"
            m_text: "OK"
            x: box.width / 4 - width / 2
            y: 321 * root.pt
            onClicked: root.answer(true)
        }
        HuButton {
            objectName: "manualLoginCancel"
            m_text: "CANCEL"
            x: box.width * 3 / 4 - width / 2
            y: 321 * root.pt
            onClicked: root.answer(false)
        }
    }
}
