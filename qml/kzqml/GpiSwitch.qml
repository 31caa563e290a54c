import QtQuick 2.11

// Switch mode and LED mode of one GPI switch terminal.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_terminal_index: 0
    readonly property var switch_value: ["TOGGLE", "HOLD_ON", "HOLD_OFF"]
    readonly property var mute_value: ["MUTE_OFF", "MUTE_ON"]
    property string m_value_switch_mode: ""
    property string m_value_led_mode: ""
    readonly property alias control: control
    readonly property alias control2: control2

    width: 420 * pt
    height: 100 * pt

    // Shows the unit's modes; a word the lists do not know leaves its list
    // as it is.
    function init(switchMode, ledMode) {
        var s = switch_value.indexOf(switchMode);
        if (s >= 0)
            control.currentIndex = s;
        var l = mute_value.indexOf(ledMode);
        if (l >= 0)
            control2.currentIndex = l;
    }

    Text {
        x: 20 * root.pt
        width: 186 * root.pt
        height: 44 * root.pt
        text: "SWITCH"
        textFormat: Text.PlainText
        color: "#b4b4b2"
        font.bold: true
        font.pixelSize: 14 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
    }
    Text {
        x: 222 * root.pt
        width: 186 * root.pt
        height: 44 * root.pt
        text: "LED"
        textFormat: Text.PlainText
        color: "#b4b4b2"
        font.bold: true
        font.pixelSize: 14 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
    }
    GpiComboBox {
        id: control
        objectName: "gpiSwitchMode"
        x: 20 * root.pt
        y: 52 * root.pt
        width: 186 * root.pt
        m_lines: 1
        model: ["TOGGLE", "HOLD ON", "HOLD OFF"]
        onActivated: {
            root.m_value_switch_mode = root.switch_value[index];
            gpikz.setGpiSwitchMode(root.m_terminal_index, root.m_value_switch_mode);
        }
    }
    GpiComboBox {
        id: control2
        objectName: "gpiLedMode"
        x: 222 * root.pt
        y: 52 * root.pt
        width: 186 * root.pt
        m_lines: 1
        model: ["OFF", "ON"]
        onActivated: {
            root.m_value_led_mode = root.mute_value[index];
            gpikz.setGpiLedMode(root.m_terminal_index, root.m_value_led_mode);
        }
    }
}
