import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"

// The COMPRESSOR tab of the input detail panel.
Item {
    id: root
    objectName: "inputSettingComp"
    readonly property real pt: window_base.ptNoWide
    property int ch: 0
    readonly property var thresholdList: {
        var l = [];
        for (var v = -32; v <= 0; ++v)
            l.push(v);
        return l;
    }
    readonly property var ratioList: ["1", "1.1", "1.3", "1.5", "1.7", "2", "2.5", "3", "3.5", "4", "5", "6", "8", "16", "\u221e"]
    readonly property var gainList: {
        var l = [];
        for (var v = 0; v <= 20; ++v)
            l.push(v);
        return l;
    }
    readonly property bool m_enable: at(inputZR4K.anlginCompEnable, false)
    readonly property alias m_attack: attack
    readonly property alias m_release: release

    function at(list, fallback) {
        return list !== undefined && ch < list.length ? list[ch] : fallback;
    }
    function ratioIndex(text) {
        var i = ratioList.indexOf(String(text));
        return i >= 0 && i < 14 ? i : 14;
    }
    function ratioValue(text) {
        var v = Number(text);
        return isNaN(v) ? 1000 : v;
    }

    function init() {
        attack.compFlag = false;
        release.compFlag = false;
        attack.value = Number(at(inputZR4K.anlginCompAttack, 2));
        release.value = Number(at(inputZR4K.anlginCompRelease, 10));
        attack.compFlag = true;
        release.compFlag = true;
    }

    // A typed time is truncated to the slider's step and clamped.
    function committed(slider, text, step, lo, hi) {
        var v = parseInt(text, 10);
        if (isNaN(v))
            v = lo;
        var r = Math.min(hi, Math.max(lo, Math.floor(v / step) * step));
        if (r !== v || slider.m_field.text !== String(r)) {
            slider.value = r;
            slider.m_field.text = String(r);
        }
        return r;
    }

    // The curve.
    Rectangle {
        id: graph
        objectName: "compGraph"
        x: 60 * root.pt
        y: 79 * root.pt
        width: 320 * root.pt
        height: 320 * root.pt
        color: "black"
        Repeater {
            model: 9
            Rectangle {
                y: (index + 0.5) * graph.height / 8 - 0.5 * graph.height / 8
                width: graph.width
                height: 1
                color: "#2c2c2c"
            }
        }
        Repeater {
            model: 9
            Rectangle {
                x: index * graph.width / 8
                width: 1
                height: graph.height
                color: "#373737"
            }
        }
        Repeater {
            model: ["dB", "-12", "-24", "-36", "-48"]
            Text {
                x: -width - 4 * root.pt
                y: index * graph.height / 4 - height / 2
                text: modelData
                color: "#b4b4b4"
                font.pixelSize: 12 * root.pt
            }
        }
        Repeater {
            model: ["-48", "-36", "-24", "-12", "0"]
            Text {
                x: index * graph.width / 4 - width / 2
                y: graph.height + 4 * root.pt
                text: modelData
                color: "#b4b4b4"
                font.pixelSize: 12 * root.pt
            }
        }
        Comp {
            id: curve
            objectName: "compCurve"
            anchors.fill: parent
            opacity: 0.6
            threshold: root.at(inputZR4K.anlginCompThreshold, -32)
            ratio: root.ratioValue(root.at(inputZR4K.anlginCompRatio, "1"))
            strokeColor: root.m_enable ? "#41ccff" : "#DDDDDD"
            fillColor: root.m_enable ? "#006396" : "#555555"
            strokeWidth: 1 * root.pt
        }
    }

    // Gain reduction.
    Rectangle {
        id: grColumn
        objectName: "grColumn"
        x: graph.x + graph.width + 50 * root.pt
        y: graph.y
        width: 27 * root.pt
        height: graph.height
        color: "#00254d"
        readonly property real level: root.at(inputZR4K.anlginCompGrMeterData, 0)
        Rectangle {
            objectName: "grBar"
            width: parent.width
            height: Math.max(0, Math.min(parent.height, parent.height / 24 * (-grColumn.level)))
            color: "#007cff"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            text: "GR"
            color: "white"
            font.bold: true
            font.pixelSize: 14 * root.pt
        }
        Repeater {
            model: ["0", "6", "12", "18", "24"]
            Text {
                x: -width - 3 * root.pt
                y: index * grColumn.height / 4 - height / 2
                text: modelData
                color: "#b4b4b4"
                font.pixelSize: 12 * root.pt
            }
        }
    }

    // Lists.
    Column {
        x: 540 * root.pt
        y: 79 * root.pt
        spacing: 30 * root.pt
        Repeater {
            model: 3
            Item {
                id: listItem
                readonly property int kind: index
                width: 118 * root.pt
                height: 45 * root.pt
                Text {
                    anchors.bottom: parent.top
                    text: ["THRESHOLD", "RATIO", "GAIN"][listItem.kind]
                    color: "white"
                    font.pixelSize: 12 * root.pt
                }
                ComboBox {
                    id: combo
                    objectName: ["thresholdList", "ratioList", "gainList"][listItem.kind]
                    anchors.fill: parent
                    model: listItem.kind === 0 ? root.thresholdList : (listItem.kind === 1 ? root.ratioList : root.gainList)
                    displayText: String(currentText) + (listItem.kind === 1 ? ":1" : " dB")
                    currentIndex: listItem.kind === 0 ? root.at(inputZR4K.anlginCompThreshold, -32) + 32
                                  : (listItem.kind === 1 ? root.ratioIndex(root.at(inputZR4K.anlginCompRatio, "1"))
                                                 : Number(root.at(inputZR4K.anlginCompGain, "0")))
                    background: Rectangle {
                        color: "#aaaaaa"
                        radius: 3 * root.pt
                    }
                    indicator: Image {
                        x: combo.width - width - 8 * root.pt
                        y: (combo.height - height) / 2
                        source: "Resource/up.svg"
                        rotation: 180
                        width: 16 * root.pt
                        height: 10 * root.pt
                    }
                    delegate: ItemDelegate {
                        width: combo.width
                        text: String(modelData) + (listItem.kind === 1 ? ":1" : " dB")
                        highlighted: combo.highlightedIndex === index
                        background: Rectangle {
                            color: highlighted ? "#cccccc" : "#aaaaaa"
                        }
                    }
                    onActivated: {
                        if (listItem.kind === 0)
                            inputZR4K.setAnlginCompThreshold(root.ch, root.thresholdList[currentIndex]);
                        else if (listItem.kind === 1)
                            inputZR4K.setAnlginCompRatio(root.ch, currentIndex === 14 ? "1000" : root.ratioList[currentIndex]);
                        else
                            inputZR4K.setAnlginCompGain(root.ch, String(currentIndex));
                    }
                }
            }
        }
    }

    // Attack and release.
    InputSettingCompSlider {
        id: attack
        objectName: "attackSlider"
        property bool compFlag: false
        x: 60 * root.pt
        y: 450 * root.pt
        title: "ATTACK"
        from: 2
        to: 200
        stepSize: 2
        m_textstring: String(value)
        validator: RegExpValidator { regExp: /([1-9]|[1-9][0-9]|1[0-9][0-9]|200)/ }
        Component.onCompleted: {
            value = Number(root.at(inputZR4K.anlginCompAttack, 2));
            compFlag = true;
        }
        onValueChanged: {
            if (compFlag)
                inputZR4K.setAnlginCompAttack(root.ch, String(value));
        }
        onSigEnterOrReturn: inputZR4K.setAnlginCompAttack(root.ch, String(root.committed(attack, arg_text, 2, 2, 200)))
    }
    InputSettingCompSlider {
        id: release
        objectName: "releaseSlider"
        property bool compFlag: false
        x: 60 * root.pt
        y: 560 * root.pt
        title: "RELEASE"
        from: 10
        to: 1000
        stepSize: 10
        m_textstring: String(value)
        validator: RegExpValidator { regExp: /([1-9]0|[1-9][0-9]0|1000)/ }
        Component.onCompleted: {
            value = Number(root.at(inputZR4K.anlginCompRelease, 10));
            compFlag = true;
        }
        onValueChanged: {
            if (compFlag)
                inputZR4K.setAnlginCompRelease(root.ch, String(value));
        }
        onSigEnterOrReturn: inputZR4K.setAnlginCompRelease(root.ch, String(root.committed(release, arg_text, 10, 10, 1000)))
    }
    Connections {
        target: inputZR4K
        function onAnlginCompAttackChanged() {
            if (!attack.pressed)
                attack.value = Number(root.at(inputZR4K.anlginCompAttack, attack.value));
        }
        function onAnlginCompReleaseChanged() {
            if (!release.pressed)
                release.value = Number(root.at(inputZR4K.anlginCompRelease, release.value));
        }
    }
}
