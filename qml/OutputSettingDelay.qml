import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"
import "kzqml/A1lib.js" as A1lib

// DELAY tab of the output detail panel: a slider of 0 .. 300 ms, a typed
// entry and digit buttons. Every change of the slider is sent; the slider
// follows the model's reply.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property int n: 0
    readonly property alias m_slider: delay
    readonly property alias m_entry: entry
    readonly property int w: Math.floor(delay.value)
    readonly property int t: Math.floor(delay.value * 10) % 10
    readonly property int h: Math.round(Math.round(delay.value * 100) / 100 * 100) % 10
    property bool m_ready: false

    function modelValue() {
        var v = A1lib.parseOutputDelay(outputZR4K.anlgoutDelayTime[n]);
        return isNaN(v) ? 0 : v;
    }
    function changeCurr() {
        delay.value = modelValue();
    }
    // The shortest decimal text of a slider value, without float residue.
    function plain(v) {
        return String(Number(v.toFixed(6)));
    }
    function setValue(v) {
        delay.value = Math.max(0, Math.min(300, v));
    }

    width: 625 * pt
    height: 240 * pt
    color: "#292929"
    border.color: "black"
    border.width: 1 * pt
    radius: 3 * pt

    Rectangle {
        x: msecLabel.x - width - 4 * root.pt
        y: 7 * root.pt
        width: 101 * root.pt
        height: 34 * root.pt
        color: "black"
        TextInput {
            id: entry
            objectName: "delayEntry"
            anchors.fill: parent
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            color: "white"
            font.weight: Font.Medium
            font.pixelSize: 25 * root.pt
            text: delay.value.toFixed(2)
            validator: RegExpValidator {
                regExp: /([1-9]|[1-2]\d)?\d(\.([0-9][02468]?)?)?|300|300\.0|300\.00/
            }
            property bool m_done: false
            function finish() {
                if (m_done)
                    return;
                m_done = true;
                var v = A1lib.checkValidOutputDelay(A1lib.parseOutputDelay(text));
                if (!isNaN(v)) {
                    var corrected = v.toFixed(2);
                    if (corrected !== text)
                        text = corrected;
                    outputZR4K.setAnlgoutDelayTime(root.n, corrected);
                }
                focus = false;
                text = Qt.binding(function () { return delay.value.toFixed(2); });
            }
            Keys.onReturnPressed: finish()
            Keys.onEnterPressed: finish()
            Keys.onEscapePressed: {
                m_done = true;
                text = Qt.binding(function () { return delay.value.toFixed(2); });
                focus = false;
            }
            onActiveFocusChanged: {
                if (activeFocus) {
                    m_done = false;
                    focusRobber.victim = entry;
                    focusRobber.visible = true;
                } else {
                    finish();
                    if (focusRobber.victim === entry)
                        focusRobber.victim = null;
                    focusRobber.visible = false;
                }
            }
        }
        Waku {
            m_trg_visible: entry
        }
    }
    Text {
        id: msecLabel
        x: delay.x + delay.width - width
        y: 18 * root.pt
        text: "msec"
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 15 * root.pt
    }

    Slider {
        id: delay
        objectName: "delaySlider"
        x: (root.width - width) / 2
        y: 60 * root.pt
        width: 589 * root.pt
        height: 28 * root.pt
        from: 0
        to: 300
        stepSize: 1
        snapMode: Slider.NoSnap
        live: true
        background: Rectangle {
            y: (delay.height - height) / 2
            width: delay.width
            height: 10 * root.pt
            color: "black"
            Rectangle {
                width: delay.visualPosition * parent.width
                height: parent.height
                color: "#5d5d5d"
            }
        }
        handle: Image {
            x: delay.visualPosition * (delay.width - width)
            y: (delay.height - height) / 2
            width: 17 * root.pt
            height: 28 * root.pt
            source: "Resource/inputSetting/TRIM_point.svg"
            sourceSize.width: width
        }
        onValueChanged: {
            if (root.m_ready)
                outputZR4K.setAnlgoutDelayTime(root.n, root.plain(value));
        }
    }
    Repeater {
        model: ["0", "100", "200", "300"]
        Item {
            x: delay.x + index * (delay.width - 1) / 3
            y: 69 * root.pt + 10 * root.pt + 2 * root.pt
            Rectangle { width: 1; height: 7 * root.pt; color: "#B4B4B4" }
            Text {
                y: 8 * root.pt
                anchors.horizontalCenter: parent.left
                text: modelData
                textFormat: Text.PlainText
                color: "#B4B4B4"
                font.pixelSize: 11 * root.pt
            }
        }
    }

    // [x, read-out, up step, down step]
    readonly property var columns: [
        [416, function () { return String(w); },
            function () { return w + 1; }, function () { return w - 1; }],
        [488, function () { return String(t); },
            function () { return w + (t + 1) / 10; }, function () { return w + ((t - 1) % 10) / 10; }],
        [548, function () { return String(h); },
            function () { return (100 * w + 10 * t + h + 2) / 100; },
            function () { return w + t / 10 + ((h - 2) % 10) / 100; }]
    ]
    Repeater {
        model: 3
        Item {
            x: root.columns[index][0] * root.pt
            width: 40 * root.pt
            Text {
                objectName: "digit" + index
                anchors.horizontalCenter: parent.horizontalCenter
                y: 122 * root.pt - height / 2
                text: { root.w; root.t; root.h; return root.columns[index][1](); }
                textFormat: Text.PlainText
                color: "white"
                font.weight: Font.Medium
                font.pixelSize: 14 * root.pt
            }
            Text {
                visible: index === 0
                x: parent.width
                y: 122 * root.pt - height / 2
                text: "."
                color: "white"
                font.pixelSize: 14 * root.pt
            }
            Rectangle {
                objectName: "digitUp" + index
                y: 144 * root.pt
                width: 40 * root.pt
                height: 40 * root.pt
                radius: 3 * root.pt
                color: "#767676"
                Image {
                    anchors.centerIn: parent
                    source: "Resource/up.svg"
                    sourceSize.height: 10 * root.pt
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.setValue(root.columns[index][2]())
                }
            }
            Rectangle {
                objectName: "digitDown" + index
                y: 194 * root.pt
                width: 40 * root.pt
                height: 40 * root.pt
                radius: 3 * root.pt
                color: "#767676"
                Image {
                    anchors.centerIn: parent
                    rotation: 180
                    source: "Resource/up.svg"
                    sourceSize.height: 10 * root.pt
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.setValue(root.columns[index][3]())
                }
            }
        }
    }

    Connections {
        target: outputZR4K
        function onAnlgoutDelayTimeChanged() {
            if (!delay.pressed)
                root.changeCurr();
        }
    }
    Component.onCompleted: {
        m_ready = true;
        changeCurr();
    }
}
