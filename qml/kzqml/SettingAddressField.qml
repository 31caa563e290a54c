import QtQuick 2.11

// Address field of the network pop-up: editable only while `m_editable`,
// showing `m_shown` again whenever that changes, and taking only a dotted
// IPv4 address (four numbers 0 to 255 without leading zeros).
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property alias text: input.text
    readonly property alias m_input: input
    property bool m_editable: false
    property string m_shown: ""

    function reset() {
        input.text = m_shown;
    }

    width: 250 * pt
    height: 25 * pt
    radius: 3 * pt
    color: m_editable ? "#F2F2F2" : "#00F2F2F2"
    clip: true
    onM_shownChanged: reset()
    onM_editableChanged: reset()
    Component.onCompleted: reset()

    TextInput {
        id: input
        objectName: "addressInput"
        x: 12 * root.pt
        width: parent.width - 24 * root.pt
        height: parent.height
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 15 * root.pt
        font.weight: Font.Medium
        readOnly: !root.m_editable
        enabled: root.m_editable
        selectByMouse: true
        maximumLength: 15
        validator: RegExpValidator {
            regExp: /((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])/
        }
    }
}
