import QtQuick 2.11
import "A1lib.js" as A1lib

// Delay time of one analog output on its strip. Shows the model's text with
// two decimals; a typed time or an arrow step is sent, never kept.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_od_index: 0
    readonly property string m_textdb: outputZR4K.anlgoutDelayTime[m_od_index] === undefined
        ? "" : outputZR4K.anlgoutDelayTime[m_od_index]
    readonly property bool m_delay_on: outputZR4K.anlgoutDelayEnable[m_od_index] === true
    // Under a cover (the VB-7P's strips) only the label is made: the field
    // and arrows would never be seen or reached.
    property bool m_covered: false
    readonly property Item m_field: entry.item ? entry.item.m_field : null
    signal labelClicked()

    function twoDecimals(text) {
        var v = A1lib.parseOutputDelay(text);
        return isNaN(v) ? String(text) : v.toFixed(2);
    }
    function sendStep(text, delta) {
        var v = A1lib.checkValidOutputDelay(A1lib.parseOutputDelay(text) + delta);
        if (isNaN(v))
            return;
        outputZR4K.setAnlgoutDelayTime(m_od_index, v.toFixed(2));
    }

    width: 101 * pt
    height: 126 * pt
    color: "transparent"
    border.color: "#838383"
    border.width: 1 * pt
    radius: 2 * pt

    InputToggleLabel {
        id: label
        objectName: "delayLabel"
        x: 8 * root.pt
        y: 8 * root.pt
        m_text: "DELAY"
        m_enable: root.m_delay_on
        MouseArea {
            anchors.fill: parent
            onClicked: root.labelClicked()
        }
    }

    Loader {
        id: entry
        anchors.fill: parent
        active: !root.m_covered
        sourceComponent: Item {
            readonly property alias m_field: field

            Rectangle {
                x: 3 * root.pt
                y: 60 * root.pt
                width: 55 * root.pt
                height: 34 * root.pt
                color: "black"
                Q61TextInput {
                    id: field
                    objectName: "delayField"
                    anchors.fill: parent
                    anchors.rightMargin: 4 * root.pt
                    m_bind_text: root.twoDecimals(root.m_textdb)
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    color: "white"
                    font.bold: true
                    font.pixelSize: 13 * root.pt
                    validator: RegExpValidator {
                        regExp: /([1-9]|[1-2]\d)?\d(\.([0-9][02468]?)?)?|(300\.00)?/
                    }
                    function enterOrReturn() {
                        var t = root.twoDecimals(text);
                        text = t;
                        outputZR4K.setAnlgoutDelayTime(root.m_od_index, t);
                    }
                }
                Text {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 1 * root.pt
                    text: "ms"
                    textFormat: Text.PlainText
                    color: "silver"
                    font.bold: true
                    font.pixelSize: 9 * root.pt
                }
            }

            CursorUp {
                objectName: "delayUp"
                true_x: 60 * root.pt
                true_y: 37 * root.pt
                onClicked: root.sendStep(field.text, 0.02)
            }
            CursorDown {
                objectName: "delayDown"
                true_x: 60 * root.pt
                true_y: 81 * root.pt
                onClicked: root.sendStep(field.text, -0.02)
            }
        }
    }
}
