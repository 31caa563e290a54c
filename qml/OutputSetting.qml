import QtQuick 2.11
import "kzqml"
import "kzqml/A1lib.js" as A1lib

// Full-window panel of one analog output: name, source, equaliser and
// delay tabs, fader, mute, group, phase, limiter and output level. The page
// hosting it handles its mute, group and fader-hold signals.
Rectangle {
    id: root
    objectName: "outputSetting"
    readonly property real pt: window_base.ptNoWide
    property int dummy: 0
    property bool tab_isEq: true
    readonly property int n: parent ? parent.currentOutputNumber : 0
    readonly property int outputCount: window_base.g_num_output_strip
    property alias faderPressed: fader.faderPressed
    property alias text_dB: fader.text_dB
    property alias textFocus: fader.textFocus
    property bool faderCompFlag: false
    readonly property alias m_fader: fader
    readonly property alias m_eq: eqTab
    readonly property alias m_delay: delayTab
    readonly property alias m_threshold: threshold
    readonly property alias m_threshold_entry: thresholdEntry
    readonly property alias m_name: nameField
    readonly property alias m_source_meter: sourceMeter
    readonly property string routing: outputZR4K.anlgoutRouting[n] === undefined ? "" : String(outputZR4K.anlgoutRouting[n])
    readonly property bool m_group: { window_base.outputModel.count; groupRevisionOf(); return n < window_base.outputModel.count && window_base.outputModel.get(n).group === true; }

    signal groupButtonClicked(bool enable)
    signal muteClicked()
    signal shuttlePressed()
    signal shuttleReleased()

    function groupRevisionOf() {
        return parent && parent.parent && parent.parent.groupRevision !== undefined ? parent.parent.groupRevision : 0;
    }
    function faderdBChange(dB) {
        fader.set_dB = String(dB);
    }
    function modelFader() {
        var t = outputZR4K.anlgoutFader[n];
        return t === undefined ? "" : String(t);
    }
    function modelThreshold() {
        var v = parseInt(outputZR4K.anlgoutLimiterThreshold[n], 10);
        return isNaN(v) ? 0 : v;
    }
    // Level of the source that feeds the output.
    function sourceLevel() {
        dummy;
        if (!window_base.g_f_mixermode) {
            var dante = inputZR4K.danteinMeterData[n];
            return dante === undefined ? -99.9 : dante;
        }
        var parts = A1lib.split_number(routing);
        if (parts.length !== 2 || parts[1] === "")
            return -99.9;
        var d = parseInt(parts[1], 10) - 1;
        var list = parts[0] === "MIX" ? mixZR4K.mixMeterData
            : parts[0] === "DANTE" ? inputZR4K.danteinMeterData
            : parts[0] === "ANALOG" ? inputZR4K.anlginPostMeterData : null;
        if (list === null || d < 0 || d >= list.length)
            return -99.9;
        return list[d];
    }
    function outputLevel() {
        dummy;
        var v = outputZR4K.anlgoutMeterData[n];
        return v === undefined ? -99.9 : v;
    }
    function step(delta) {
        var next = (n + delta + outputCount) % outputCount;
        parent.currentOutputNumber = next;
        eqTab.init();
        delayTab.changeCurr();
    }
    function init() {
        faderCompFlag = false;
        fader.set_dB = modelFader();
        faderCompFlag = true;
        sourceMeter.resetParam();
        outputMeter.resetParam();
        threshold.value = modelThreshold();
        eqTab.init();
    }
    // A click on the panel while the name is edited ends the edit as Return.
    function endNameEdit() {
        if (nameField.activeFocus)
            nameField.send();
    }
    function levelText(v) {
        return Number(v).toFixed(1);
    }

    color: "black"

    // Nothing behind the panel reacts.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
        onClicked: root.endNameEdit()
    }

    Rectangle {
        id: plate
        width: 1024 * root.pt
        height: 722 * root.pt
        y: 11 * root.pt
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#292929"
        radius: 10 * root.pt

        MouseArea {
            anchors.fill: parent
            onClicked: root.endNameEdit()
        }

        // Header.
        Image {
            x: plate.width - width - 90 * root.pt
            y: 6 * root.pt
            width: 350 * root.pt
            height: 90 * root.pt
            source: "Resource/name.svg"
            sourceSize.width: width
            Text {
                x: 65 * root.pt - width / 2
                y: 6 * root.pt
                text: "ANALOG OUT"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 16 * root.pt
            }
            Text {
                objectName: "outputNumber"
                x: 65 * root.pt - width / 2
                y: 20 * root.pt
                text: String(root.n + 1)
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 40 * root.pt
            }
            Repeater {
                model: [[15, 270, -1, "prevOutput"], [115, 90, 1, "nextOutput"]]
                Item {
                    objectName: modelData[3]
                    x: modelData[0] * root.pt
                    y: 35 * root.pt
                    width: 36 * root.pt
                    height: 36 * root.pt
                    Image {
                        anchors.centerIn: parent
                        rotation: modelData[1]
                        source: "Resource/up.svg"
                        height: (arrowArea.pressed ? 12 : 10) * root.pt
                        fillMode: Image.PreserveAspectFit
                        sourceSize.height: 12 * root.pt
                    }
                    MouseArea {
                        id: arrowArea
                        anchors.fill: parent
                        onClicked: root.step(modelData[2])
                    }
                }
            }
            Rectangle {
                x: (nameField.activeFocus ? 8 : 10) * root.pt
                y: (nameField.activeFocus ? 59 : 61) * root.pt
                width: (nameField.activeFocus ? 334 : 330) * root.pt
                height: (nameField.activeFocus ? 26 : 22) * root.pt
                color: "#969696"
                border.color: "#007cff"
                border.width: nameField.activeFocus ? 2 * root.pt : 0
                TextInput {
                    id: nameField
                    objectName: "nameField"
                    anchors.fill: parent
                    anchors.leftMargin: 4 * root.pt
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 14 * root.pt
                    clip: true
                    text: outputZR4K.anlgoutName[root.n] === undefined ? "" : outputZR4K.anlgoutName[root.n]
                    validator: RegExpValidator { regExp: /[^"\x00-\x1f\x7f]*/ }
                    function send() {
                        outputZR4K.setAnlgoutName(root.n, text);
                        focus = false;
                        text = Qt.binding(function () {
                            return outputZR4K.anlgoutName[root.n] === undefined ? "" : outputZR4K.anlgoutName[root.n];
                        });
                    }
                    Keys.onReturnPressed: send()
                    Keys.onEnterPressed: send()
                    Text {
                        objectName: "namePlaceholder"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: nameField.text === "" && !nameField.activeFocus
                        text: "Enter ANALOG OUT " + (root.n + 1) + " name"
                        textFormat: Text.PlainText
                        color: "#666666"
                        font.pixelSize: 14 * root.pt
                    }
                }
            }
        }
        Rectangle {
            objectName: "closeButton"
            x: plate.width - width - 10 * root.pt
            y: 10 * root.pt
            width: 72 * root.pt
            height: 40 * root.pt
            color: "transparent"
            border.color: "#646464"
            Image {
                anchors.centerIn: parent
                width: (closeArea.pressed ? 23 : 20) * root.pt
                fillMode: Image.PreserveAspectFit
                source: "Resource/close.svg"
                sourceSize.width: 23 * root.pt
            }
            MouseArea {
                id: closeArea
                anchors.fill: parent
                onClicked: root.parent.active = false
            }
        }

        // Source block.
        Text {
            objectName: "routingText"
            x: 40 * root.pt - width / 2
            y: 150 * root.pt
            text: root.routing
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: (root.routing === "DISCONNECT" ? 11 : 12) * root.pt
        }
        Text {
            objectName: "sourceLevelText"
            x: 40 * root.pt - width / 2
            y: 636 * root.pt
            text: sourceMeter.text_dB + "dB"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 11 * root.pt
        }
        Rectangle {
            x: 36 * root.pt
            y: 178 * root.pt
            width: 9 * root.pt
            height: 9 * root.pt
            color: "#e6483a"
            opacity: sourceMeter.text_dB.charAt(0) !== "-" ? 1 : 0.3
        }
        Rectangle {
            objectName: "sourceMeterBack"
            x: 36 * root.pt
            y: 188 * root.pt
            width: 9 * root.pt
            height: 448 * root.pt
            gradient: window_base.meterBackgroundGradient
            border.color: "black"
            border.width: 1
            Meter {
                id: sourceMeter
                objectName: "sourceMeter"
                anchors.fill: parent
                anchors.margins: 1
                real_dB: root.sourceLevel()
            }
        }

        // Tabs.
        Item {
            id: tabStrip
            x: 77 * root.pt
            y: 129 * root.pt
            width: 669 * root.pt
            height: 590 * root.pt
            readonly property string image: root.tab_isEq ? "Resource/inputSetting/comp.svg" : "Resource/inputSetting/eq.svg"
            // The image holds two tabs side by side and the rule under
            // them; here the tabs stand under their captions, apart, each
            // at the image's own proportions.
            Repeater {
                objectName: "tabImages"
                // [x in the strip, width, x of the piece in the image, y, height]
                model: [[0, 190, 0, 0, 40], [410, 190, 190, 0, 40], [0, 669, 0, 38, 2]]
                Item {
                    x: modelData[0] * root.pt
                    y: modelData[3] * root.pt
                    width: modelData[1] * root.pt
                    height: modelData[4] * root.pt
                    clip: true
                    Image {
                        x: -modelData[2] * root.pt
                        y: -modelData[3] * root.pt
                        width: (index === 2 ? 669 : 600) * root.pt
                        height: 40 * root.pt
                        source: tabStrip.image
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                }
            }
            Text {
                x: 10 * root.pt
                y: 12 * root.pt
                text: "EQUALIZER"
                textFormat: Text.PlainText
                color: "white"
                opacity: root.tab_isEq ? 1 : 0.3
                font.bold: true
                font.pixelSize: (isMac || isIos ? 15 : 16) * root.pt
            }
            Text {
                x: 420 * root.pt
                y: 12 * root.pt
                text: "DELAY"
                textFormat: Text.PlainText
                color: "white"
                opacity: root.tab_isEq ? 0.3 : 1
                font.bold: true
                font.pixelSize: (isMac || isIos ? 15 : 16) * root.pt
            }
            MouseArea {
                objectName: "otherTab"
                x: (root.tab_isEq ? 410 : 0) * root.pt
                width: 180 * root.pt
                height: 40 * root.pt
                onClicked: root.tab_isEq = !root.tab_isEq
            }
            Repeater {
                model: [[197, "eqSwitch"], [605, "delaySwitch"]]
                Rectangle {
                    objectName: modelData[1]
                    readonly property bool on: index === 0 ? outputZR4K.anlgoutEqEnable[root.n] === true
                                                           : outputZR4K.anlgoutDelayEnable[root.n] === true
                    x: modelData[0] * root.pt
                    y: 15 * root.pt
                    width: 50 * root.pt
                    height: 20 * root.pt
                    color: on ? "#007cff" : "#959595"
                    Text {
                        anchors.centerIn: parent
                        text: parent.on ? "ON" : "OFF"
                        textFormat: Text.PlainText
                        color: parent.on ? "white" : "black"
                        font.bold: true
                        font.pixelSize: 12 * root.pt
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (index === 0)
                                outputZR4K.setAnlgoutEqEnable(root.n, !parent.on);
                            else
                                outputZR4K.setAnlgoutDelayEnable(root.n, !parent.on);
                        }
                    }
                }
            }
            Rectangle {
                objectName: "eqThumbnail"
                readonly property color tone: outputZR4K.anlgoutEqEnable[root.n] === true ? window_base.enableBlue : window_base.disableGray
                visible: !root.tab_isEq
                x: 102 * root.pt
                y: 14 * root.pt
                width: 76 * root.pt
                height: 21 * root.pt
                color: tone
                border.color: tone
                OutputEqGraph {
                    anchors.fill: parent
                    strokeColor: "black"
                    fill: false
                    lowCutFilter: outputZR4K.anlgoutEqLowcut[root.n] === true
                    highCutFilter: outputZR4K.anlgoutEqHighcut[root.n] === true
                    lowGain: lowCutFilter ? -12 : parseInt(outputZR4K.anlgoutEqLowGain[root.n], 10) || 0
                    highGain: highCutFilter ? -12 : parseInt(outputZR4K.anlgoutEqHighGain[root.n], 10) || 0
                    lowFreq: parseInt(outputZR4K.anlgoutEqLowFreq[root.n], 10) || 32
                    highFreq: parseInt(outputZR4K.anlgoutEqHighFreq[root.n], 10) || 18000
                    gain1: parseInt(outputZR4K.anlgoutEq1Gain[root.n], 10) || 0
                    gain2: parseInt(outputZR4K.anlgoutEq2Gain[root.n], 10) || 0
                    gain3: parseInt(outputZR4K.anlgoutEq3Gain[root.n], 10) || 0
                    gain4: parseInt(outputZR4K.anlgoutEq4Gain[root.n], 10) || 0
                    gain5: parseInt(outputZR4K.anlgoutEq5Gain[root.n], 10) || 0
                    gain6: parseInt(outputZR4K.anlgoutEq6Gain[root.n], 10) || 0
                    gain7: parseInt(outputZR4K.anlgoutEq7Gain[root.n], 10) || 0
                    gain8: parseInt(outputZR4K.anlgoutEq8Gain[root.n], 10) || 0
                    freq1: parseInt(outputZR4K.anlgoutEq1Freq[root.n], 10) || 1000
                    freq2: parseInt(outputZR4K.anlgoutEq2Freq[root.n], 10) || 1000
                    freq3: parseInt(outputZR4K.anlgoutEq3Freq[root.n], 10) || 1000
                    freq4: parseInt(outputZR4K.anlgoutEq4Freq[root.n], 10) || 1000
                    freq5: parseInt(outputZR4K.anlgoutEq5Freq[root.n], 10) || 1000
                    freq6: parseInt(outputZR4K.anlgoutEq6Freq[root.n], 10) || 1000
                    freq7: parseInt(outputZR4K.anlgoutEq7Freq[root.n], 10) || 1000
                    freq8: parseInt(outputZR4K.anlgoutEq8Freq[root.n], 10) || 1000
                    q1: outputZR4K.anlgoutEq1Q[root.n] || 0
                    q2: outputZR4K.anlgoutEq2Q[root.n] || 0
                    q3: outputZR4K.anlgoutEq3Q[root.n] || 0
                    q4: outputZR4K.anlgoutEq4Q[root.n] || 0
                    q5: outputZR4K.anlgoutEq5Q[root.n] || 0
                    q6: outputZR4K.anlgoutEq6Q[root.n] || 0
                    q7: outputZR4K.anlgoutEq7Q[root.n] || 0
                    q8: outputZR4K.anlgoutEq8Q[root.n] || 0
                }
            }
            OutputSettingEq {
                id: eqTab
                objectName: "outputSettingEq"
                anchors.fill: parent
                visible: root.tab_isEq
                n: root.n
            }
            OutputSettingDelay {
                id: delayTab
                objectName: "outputSettingDelay"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 104 * root.pt
                visible: !root.tab_isEq
                n: root.n
            }
        }

        // Fader.
        Fader {
            id: fader
            objectName: "panelFader"
            x: 753 * root.pt
            y: 126 * root.pt
            width: 54 * root.pt
            height: 536 * root.pt
            margin: 8 * root.pt
            mizoColor: "#000000"
            onShuttlePressed: root.shuttlePressed()
            onShuttleReleased: root.shuttleReleased()
            onFaderValueChanged: {
                if (root.faderCompFlag)
                    outputZR4K.setAnlgoutFader(root.n, text_dB.replace("-inf.", "-INF"));
            }
            Text {
                anchors.left: fader.m_text_db.right
                anchors.bottom: fader.m_text_db.bottom
                text: "dB"
                textFormat: Text.PlainText
                color: "#767676"
                font.pixelSize: 9 * root.pt
            }
        }
        Connections {
            target: outputZR4K
            function onAnlgoutFaderChanged(i) {
                if (i === root.n && !fader.faderPressed)
                    fader.set_dB = root.modelFader();
            }
            function onAnlgoutLimiterThresholdChanged() {
                if (!threshold.pressed)
                    threshold.value = root.modelThreshold();
            }
        }
        Repeater {
            model: [[542, 1, "panelFaderUp"], [596, -1, "panelFaderDown"]]
            Rectangle {
                objectName: modelData[2]
                x: 808 * root.pt
                y: modelData[0] * root.pt
                width: 44 * root.pt
                height: 44 * root.pt
                radius: 3 * root.pt
                color: stepArea.pressed ? window_base.enableBlue : "#767676"
                Image {
                    anchors.centerIn: parent
                    rotation: modelData[1] > 0 ? 0 : 180
                    source: "Resource/up.svg"
                    sourceSize.height: 10 * root.pt
                }
                MouseArea {
                    id: stepArea
                    anchors.fill: parent
                    onClicked: {
                        root.shuttlePressed();
                        if (modelData[1] > 0)
                            fader.increment();
                        else
                            fader.decrement();
                        root.shuttleReleased();
                    }
                }
            }
        }

        Text {
            x: 780 * root.pt - width / 2
            y: 662 * root.pt
            text: "MUTE"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10 * root.pt
        }
        Item {
            objectName: "panelMute"
            x: 762 * root.pt
            y: 676 * root.pt
            width: 36 * root.pt
            height: 36 * root.pt
            Image {
                anchors.centerIn: parent
                width: 28 * root.pt
                fillMode: Image.PreserveAspectFit
                source: outputZR4K.anlgoutMute[root.n] === true ? "Resource/ZR_mute-ON.svg" : "Resource/ZR_mute-OFF.svg"
                sourceSize.width: width
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.muteClicked()
            }
        }
        Rectangle {
            objectName: "panelGroup"
            x: 808 * root.pt
            y: 680 * root.pt
            width: 44 * root.pt
            height: 25 * root.pt
            color: root.m_group ? window_base.enableBlue : window_base.disableGray
            Text {
                anchors.centerIn: parent
                text: "GROUP"
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: 10 * root.pt
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.groupButtonClicked(!root.m_group)
            }
        }

        // Limiter block.
        Rectangle {
            id: limiter
            x: 858 * root.pt
            y: 129 * root.pt
            width: 85 * root.pt
            height: 511 * root.pt
            color: "#5a5a5a"
            border.color: "black"
            border.width: 2 * root.pt
            readonly property bool on: outputZR4K.anlgoutLimiterEnable[root.n] === true
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12 * root.pt
                text: "LIMITER"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 16 * root.pt
            }
            Rectangle {
                objectName: "limiterSwitch"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 39 * root.pt
                width: 50 * root.pt
                height: 20 * root.pt
                color: limiter.on ? "#007cff" : "#959595"
                Text {
                    anchors.centerIn: parent
                    text: limiter.on ? "ON" : "OFF"
                    textFormat: Text.PlainText
                    color: limiter.on ? "white" : "black"
                    font.bold: true
                    font.pixelSize: 12 * root.pt
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: outputZR4K.setAnlgoutLimiterEnable(root.n, !limiter.on)
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 97 * root.pt
                text: "THRESHOLD"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 11 * root.pt
            }
            Rectangle {
                x: 10 * root.pt
                y: 117 * root.pt
                width: 44 * root.pt
                height: 29 * root.pt
                color: "black"
                TextInput {
                    id: thresholdEntry
                    objectName: "thresholdEntry"
                    anchors.fill: parent
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    color: "white"
                    font.pixelSize: 14 * root.pt
                    text: String(threshold.value)
                    validator: RegExpValidator { regExp: /(0|-[1-4][0-9]|0|-5[0-4]|-[1-9])/i }
                    property bool m_done: false
                    function restore() {
                        text = Qt.binding(function () { return String(threshold.value); });
                    }
                    function finish() {
                        if (m_done)
                            return;
                        m_done = true;
                        if (text === "-" || text === "")
                            restore();
                        else
                            outputZR4K.setAnlgoutLimiterThreshold(root.n, text);
                        focus = false;
                        restore();
                    }
                    Keys.onReturnPressed: finish()
                    Keys.onEnterPressed: finish()
                    Keys.onEscapePressed: {
                        m_done = true;
                        restore();
                        focus = false;
                    }
                    onActiveFocusChanged: {
                        if (activeFocus) {
                            m_done = false;
                            focusRobber.victim = thresholdEntry;
                            focusRobber.visible = true;
                        } else {
                            finish();
                            if (focusRobber.victim === thresholdEntry)
                                focusRobber.victim = null;
                            focusRobber.visible = false;
                        }
                    }
                }
                Waku { m_trg_visible: thresholdEntry }
                Text {
                    x: parent.width + 3 * root.pt
                    anchors.verticalCenter: parent.verticalCenter
                    text: "dB"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 10 * root.pt
                }
            }
            Text { x: 6 * root.pt; y: 152 * root.pt; text: "0"; color: "white"; font.pixelSize: 10 * root.pt }
            Text { x: 6 * root.pt; y: 282 * root.pt; text: "-54"; color: "white"; font.pixelSize: 10 * root.pt }
            ThresholdSlider {
                id: threshold
                objectName: "thresholdSlider"
                x: 40 * root.pt
                y: 152 * root.pt
                width: 30 * root.pt
                height: 140 * root.pt
                onMoved: outputZR4K.setAnlgoutLimiterThreshold(root.n, String(value))
            }
            Repeater {
                model: [[299, 1, "thresholdUp"], [355, -1, "thresholdDown"]]
                Rectangle {
                    objectName: modelData[2]
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: modelData[0] * root.pt
                    width: 44 * root.pt
                    height: 44 * root.pt
                    radius: 3 * root.pt
                    color: thrArea.pressed ? window_base.enableBlue : "#767676"
                    Image {
                        anchors.centerIn: parent
                        rotation: modelData[1] > 0 ? 0 : 180
                        source: "Resource/up.svg"
                        sourceSize.height: 10 * root.pt
                    }
                    MouseArea {
                        id: thrArea
                        anchors.fill: parent
                        onClicked: {
                            var v = Math.max(-54, Math.min(0, threshold.value + modelData[1]));
                            if (v !== threshold.value) {
                                threshold.value = v;
                                outputZR4K.setAnlgoutLimiterThreshold(root.n, String(v));
                            }
                        }
                    }
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 440 * root.pt
                text: "LIMITER"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 10 * root.pt
            }
            Rectangle {
                objectName: "panelLimiterLamp"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 464 * root.pt
                width: 17 * root.pt
                height: 17 * root.pt
                border.width: 2 * root.pt
                border.color: "black"
                color: outputZR4K.anlgoutLimiterIndicator[root.n] === true ? "#D0352E" : "#300000"
            }
        }
        Text {
            x: limiter.x + limiter.width / 2 - width / 2
            y: 662 * root.pt
            text: "PHASE"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10 * root.pt
        }
        Rectangle {
            objectName: "phaseSwitch"
            readonly property bool inverted: outputZR4K.anlgoutPhase[root.n] === true
            x: limiter.x + limiter.width / 2 - width / 2
            y: 680 * root.pt
            width: 50 * root.pt
            height: 25 * root.pt
            color: inverted ? "#007cff" : "#959595"
            Text {
                anchors.centerIn: parent
                text: "Φ"
                textFormat: Text.PlainText
                color: parent.inverted ? "white" : "black"
                font.pixelSize: 14 * root.pt
            }
            MouseArea {
                anchors.fill: parent
                onClicked: outputZR4K.setAnlgoutPhase(root.n, !parent.inverted)
            }
        }

        // Output block.
        Text {
            objectName: "outputLevelText"
            x: 975 * root.pt - width / 2
            y: 636 * root.pt
            text: outputMeter.text_dB + "dB"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 11 * root.pt
        }
        Rectangle {
            x: 971 * root.pt
            y: 178 * root.pt
            width: 9 * root.pt
            height: 9 * root.pt
            color: "#e6483a"
            opacity: outputMeter.text_dB.charAt(0) !== "-" ? 1 : 0.3
        }
        Rectangle {
            objectName: "outputMeterBack"
            x: 971 * root.pt
            y: 188 * root.pt
            width: 9 * root.pt
            height: 448 * root.pt
            gradient: window_base.meterBackgroundGradient
            border.color: "black"
            border.width: 1
            Meter {
                id: outputMeter
                objectName: "outputMeter"
                anchors.fill: parent
                anchors.margins: 1
                real_dB: root.outputLevel()
            }
        }
    }

    Component.onCompleted: {
        threshold.value = modelThreshold();
        dummy = -1;
        dummy = 0;
        eqTab.init();
        fader.set_dB = modelFader();
        faderCompFlag = true;
        inputZR4K.setPostMeterEnable(true);
        inputZR4K.setDanteMeterEnable(true);
        mixZR4K.setMeterEnable(true);
    }
    Component.onDestruction: {
        inputZR4K.setPostMeterEnable(false);
        inputZR4K.setDanteMeterEnable(false);
        mixZR4K.setMeterEnable(false);
    }
}
