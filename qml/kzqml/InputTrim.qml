import QtQuick 2.11

// Trim block of an analog input strip: a typed trim, a bar showing where the
// trim stands in its range and two arrows that step it by 0.5 dB.
Rectangle {
    id: root
    objectName: "inputTrim"
    readonly property real pt: window_base.ptSize
    property int m_index_trim: 0
    readonly property bool m_f_mic: inputZR4K.anlginSel[m_index_trim] === true
    readonly property real max: m_f_mic ? (window_base.g_f_kz3p ? 36.5 : 33) : 10
    readonly property real min: m_f_mic ? 0 : -10
    readonly property string m_now_trim_value: {
        var t = inputZR4K.anlginTrim[m_index_trim];
        return t === undefined ? "" : String(t).replace("+", "");
    }
    readonly property real m_trim: {
        var v = Number(m_now_trim_value);
        return isNaN(v) ? 0 : Math.min(max, Math.max(min, v));
    }
    readonly property alias m_field: field

    width: 99 * pt
    height: 91 * pt
    radius: 2 * pt
    color: "transparent"
    border.width: 1
    border.color: "#838383"

    // An unfinished trim is completed: 12 -> 12.0, 3. -> 3.0.
    function checkStr(arg_str) {
        var s = String(arg_str);
        if (s.indexOf(".") < 0)
            s += ".";
        if (s.charAt(s.length - 1) === ".")
            s += "0";
        return s;
    }
    function trimToString(arg_real) {
        return Math.min(max, Math.max(min, arg_real)).toFixed(1);
    }

    InputTextPrePosTrim {
        x: 9 * root.pt
        y: 8 * root.pt
        width: 40 * root.pt
        text: "TRIM"
        verticalAlignment: Text.AlignTop
    }

    Rectangle {
        x: 50 * root.pt
        y: 6 * root.pt
        width: 44 * root.pt
        height: 22 * root.pt
        color: "black"
        Q61TextInput {
            id: field
            objectName: "trimField"
            anchors.fill: parent
            m_bind_text: root.m_now_trim_value
            color: "white"
            font.bold: true
            font.pixelSize: 13 * root.pt
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validator: RegExpValidator {
                regExp: root.m_f_mic ? (window_base.g_f_kz3p ? window_base.vMic3P : window_base.vMic7P)
                                     : window_base.vLine
            }
            function enterOrReturn() {
                var t = root.checkStr(text);
                if (t !== text)
                    text = t;
                inputZR4K.setAnlginTrim(root.m_index_trim, t);
            }
        }
        WakuTF {
            m_trg_visible: field
        }
    }

    // Where the trim stands in its range.
    Rectangle {
        objectName: "trimBarFrame"
        x: 7 * root.pt
        y: 36 * root.pt
        width: 86 * root.pt
        height: 11 * root.pt
        color: "black"
        Rectangle {
            visible: !root.m_f_mic
            x: 42 * root.pt
            y: 0
            width: 2 * root.pt
            height: parent.height
            color: window_base.disableGray
        }
        Rectangle {
            objectName: "trimBar"
            y: 2 * root.pt
            height: 7 * root.pt
            color: "white"
            x: root.m_f_mic ? 2 * root.pt
                            : (root.m_trim >= 0 ? 43 * root.pt : (2 + 41 * (root.m_trim - root.min) / root.max) * root.pt)
            width: root.m_f_mic ? 82 * root.pt * (root.m_trim - root.min) / (root.max - root.min)
                                : 41 * root.pt * Math.abs(root.m_trim) / root.max
        }
    }

    CursorLeft {
        objectName: "trimLeft"
        true_x: 10 * root.pt
        true_y: 51 * root.pt
        onClicked: inputZR4K.setAnlginTrim(root.m_index_trim, root.trimToString(Number(field.text) - 0.5))
    }
    CursorRight {
        objectName: "trimRight"
        true_x: 56 * root.pt
        true_y: 51 * root.pt
        onClicked: inputZR4K.setAnlginTrim(root.m_index_trim, root.trimToString(Number(field.text) + 0.5))
    }
}
