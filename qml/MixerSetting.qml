import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"
import "kzqml/A1lib.js" as A1lib

// The mix detail panel: name, ducking and ambient-noise compensator of one
// mix bus, with its fader, mute and level. Every control shows the model's
// value for the panel's mix and sends its changes through the mix model.
Rectangle {
    id: root
    objectName: "mixerSetting"
    property real ptSize: window_base.ptNoWide
    readonly property int m_currentMixNumber: currentMixNumber
    property bool m_f_compli: false
    property int dummy: 0
    readonly property int n: currentMixNumber
    color: "black"

    readonly property int numAnalog: window_base.g_num_input_strip
    readonly property int numDante: window_base.g_num_input_dante

    // ----- option lists -----
    readonly property var thresholdList: ["-30", "-24", "-18", "-12", "-6"]
    readonly property var attenuateList: ["-3", "-6", "-9", "-12", "-18", "-24", "-inf."]
    readonly property var releaseList: ["0.1", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"]
    readonly property var maxGainList: {
        var l = [];
        for (var i = 0; i <= 20; ++i)
            l.push(String(i));
        return l;
    }
    readonly property var minGainList: {
        var l = [];
        for (var i = 0; i <= 20; ++i)
            l.push(String(-i));
        return l;
    }
    readonly property var ratioList: {
        var l = [];
        for (var i = 0; i < 16; ++i)
            l.push(String((i + 5) / 10));
        return l;
    }

    function thresholdIndex(text) {
        var i = thresholdList.indexOf(String(text));
        return i >= 0 && i < 4 ? i : 4;
    }
    function attenuateIndex(text) {
        var i = attenuateList.indexOf(String(text));
        return i >= 0 && i < 6 ? i : 6;
    }
    function releaseIndex(text) {
        if (String(text) === "0.1")
            return 0;
        return Math.round(Number(text) * 2);
    }
    function maxGainIndex(text) {
        return Math.round(Number(text));
    }
    function minGainIndex(text) {
        return Math.round(-Number(text));
    }
    function ratioIndex(text) {
        return Math.round(Number(text) * 10 - 5);
    }

    // ----- source lists: analog inputs, Dante inputs, the other mixes -----
    readonly property var sourceList: {
        var l = [];
        var k;
        for (k = 0; k < numAnalog; ++k)
            l.push({ label: "ANALOG IN " + (k + 1), name: String(inputZR4K.anlginName[k]), cmd: "INPUT" + (k + 1) });
        for (k = 0; k < numDante; ++k)
            l.push({ label: "DANTE IN " + (k + 1), name: String(inputZR4K.danteinName[k]), cmd: "DANTE" + (k + 1) });
        for (var j = 0; j < 3; ++j) {
            var m = j + 1 + (j >= n ? 1 : 0);
            l.push({ label: "MIX " + m, name: String(mixZR4K.mixName[m - 1]), cmd: "MIX" + m });
        }
        return l;
    }
    function sourceIndex(text) {
        var parts = A1lib.split_number(text === undefined ? "" : String(text));
        if (parts.length !== 2)
            return 0;
        var index = Number(parts[1]) - 1;
        var word = String(parts[0]).toUpperCase();
        if (word === "DANTE")
            index += numAnalog;
        else if (word === "MIX") {
            if (index > n)
                index -= 1;
            index += numAnalog + numDante;
        }
        // A source the list does not hold selects the first entry.
        return index >= 0 && index < sourceList.length ? index : 0;
    }
    // The level of a source entry, for the compensator meter.
    function sourceLevel(k) {
        var v;
        if (k < numAnalog)
            v = inputZR4K.anlginPostMeterData[k];
        else if (k < numAnalog + numDante)
            v = inputZR4K.danteinMeterData[k - numAnalog];
        else {
            var e = sourceList[k];
            v = e ? mixZR4K.mixMeterData[Number(e.cmd.substring(3)) - 1] : -99.9;
        }
        return v === undefined ? -99.9 : Number(v);
    }

    function sliderText(v) {
        return String(Math.round(v * 10) / 10);
    }
    // A slider takes a model text only when it reads as a number.
    function load(slider, text) {
        var v = Number(text);
        if (String(text) !== "" && !isNaN(v))
            slider.value = v;
    }
    function loadSliders() {
        load(timeSlider, mixZR4K.mixAncTime[n]);
        load(thresholdSlider, mixZR4K.mixAncThreshold[n]);
        load(gapTimeSlider, mixZR4K.mixAncGapTime[n]);
        load(gapThresholdSlider, mixZR4K.mixAncGapThreshold[n]);
    }
    onM_currentMixNumberChanged: {
        if (!m_f_compli)
            return;
        loadSliders();
        fader.set_dB = mixZR4K.mixFader[n];
    }
    Component.onCompleted: {
        dummy = -1;
        dummy = 0;
        m_f_compli = true;
    }

    function endNameEdit() {
        if (nameField.activeFocus)
            nameField.focus = false;
    }

    // Takes every pointer, hover and wheel input, so nothing beneath the
    // panel reacts; a click also ends an edit of the name.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: wheel.accepted = true
        onClicked: root.endNameEdit()
    }

    // An ON/OFF switch.
    component OnOff: Rectangle {
        id: sw
        property real pt: window_base.ptNoWide
        property bool on: false
        signal toggled()
        width: 50 * sw.pt
        height: 20 * sw.pt
        radius: 3 * sw.pt
        color: on ? "#007cff" : "#959595"
        Text {
            anchors.centerIn: parent
            text: sw.on ? "ON" : "OFF"
            textFormat: Text.PlainText
            color: sw.on ? "white" : "black"
            font.bold: true
            font.pixelSize: 13 * sw.pt
        }
        MouseArea {
            anchors.fill: parent
            onClicked: sw.toggled()
        }
    }

    component Caption: Text {
        property real pt: window_base.ptNoWide
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 12 * pt
    }

    Rectangle {
        id: body
        width: 1024 * root.ptSize
        height: 722 * root.ptSize
        y: 11 * root.ptSize
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 10 * root.ptSize
        color: "#292929"

        // ----- name plate -----
        Image {
            id: plate
            x: body.width - width
            width: 350 * root.ptSize
            height: 95 * root.ptSize
            source: "Resource/name.svg"

            Column {
                x: 65 * root.ptSize - width / 2
                y: 6 * root.ptSize
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "MIX"
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 16 * root.ptSize
                }
                Text {
                    objectName: "mixNumber"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: String(root.n + 1)
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 36 * root.ptSize
                }
            }
            MouseArea {
                objectName: "previousMix"
                x: 15 * root.ptSize - width / 2
                y: 35 * root.ptSize - height / 2
                width: 36 * root.ptSize
                height: 36 * root.ptSize
                onClicked: currentMixNumber = (root.n + mixCount - 1) % mixCount
                Image {
                    anchors.centerIn: parent
                    rotation: 270
                    height: (parent.pressed ? 12 : 10) * root.ptSize
                    fillMode: Image.PreserveAspectFit
                    source: "Resource/up.svg"
                }
            }
            MouseArea {
                objectName: "nextMix"
                x: 115 * root.ptSize - width / 2
                y: 35 * root.ptSize - height / 2
                width: 36 * root.ptSize
                height: 36 * root.ptSize
                onClicked: currentMixNumber = (root.n + 1) % mixCount
                Image {
                    anchors.centerIn: parent
                    rotation: 90
                    height: (parent.pressed ? 12 : 10) * root.ptSize
                    fillMode: Image.PreserveAspectFit
                    source: "Resource/up.svg"
                }
            }
            Rectangle {
                objectName: "closeButton"
                x: plate.width - width - 10 * root.ptSize
                y: 10 * root.ptSize
                width: 72 * root.ptSize
                height: 40 * root.ptSize
                radius: 5 * root.ptSize
                color: "transparent"
                border.color: "#646464"
                Image {
                    anchors.centerIn: parent
                    width: (closeArea.pressed ? 23 : 20) * root.ptSize
                    height: width
                    source: "Resource/close.svg"
                }
                MouseArea {
                    id: closeArea
                    objectName: "closeArea"
                    anchors.fill: parent
                    onClicked: mixSettingLoader.active = false
                }
            }
            Rectangle {
                id: nameBox
                x: (nameField.activeFocus ? 8 : 10) * root.ptSize
                y: (nameField.activeFocus ? 59 : 61) * root.ptSize
                width: (nameField.activeFocus ? 334 : 330) * root.ptSize
                height: (nameField.activeFocus ? 26 : 22) * root.ptSize
                color: "#969696"
                border.width: nameField.activeFocus ? 2 * root.ptSize : 0
                border.color: "#007cff"
                Q61TextInput {
                    id: nameField
                    objectName: "mixNameField"
                    anchors.fill: parent
                    anchors.leftMargin: 4 * root.ptSize
                    verticalAlignment: TextInput.AlignVCenter
                    font.bold: true
                    font.pixelSize: 14 * root.ptSize
                    m_bind_text: String(mixZR4K.mixName[root.n])
                    m_f_kuuhaku_modoshi: false
                    function enterOrReturn() {
                        mixZR4K.setMixName(root.n, text);
                    }
                }
                Text {
                    objectName: "mixNamePlaceholder"
                    anchors.fill: parent
                    anchors.leftMargin: 4 * root.ptSize
                    verticalAlignment: Text.AlignVCenter
                    visible: nameField.text === "" && !nameField.activeFocus
                    text: "Enter MIX " + (root.n + 1) + " name"
                    textFormat: Text.PlainText
                    color: "#5f5f5f"
                    font.pixelSize: 14 * root.ptSize
                }
            }
        }

        // ----- ducking -----
        Image {
            id: duckingTab
            x: 30 * root.ptSize
            y: 15 * root.ptSize
            width: 614 * root.ptSize
            height: 290 * root.ptSize
            source: "Resource/mixerSetting/ducking_tab.svg"

            Text {
                x: 17 * root.ptSize
                y: 8 * root.ptSize
                text: "DUCKING"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 16 * root.ptSize
            }
            OnOff {
                objectName: "duckingSwitch"
                x: 194 * root.ptSize
                y: 7 * root.ptSize
                on: mixZR4K.mixDuckingEnable[root.n] === true
                onToggled: mixZR4K.setMixDuckingEnable(root.n, !on)
            }
            MixerSettingSourceSelector {
                id: duckingSource
                objectName: "duckingSource"
                x: 17 * root.ptSize
                y: 63 * root.ptSize
                sources: root.sourceList
                modelIndex: root.sourceIndex(mixZR4K.mixDuckingSrc[root.n])
                onChosen: mixZR4K.setMixDuckingSrc(root.n, root.sourceList[index].cmd)
            }
            Rectangle {
                x: 45 * root.ptSize
                y: 113 * root.ptSize
                width: 282 * root.ptSize
                height: 155 * root.ptSize
                color: "black"
                MixerDuckingGraph {
                    id: duckingGraph
                    objectName: "duckingGraph"
                    y: 10 * root.ptSize
                    width: parent.width
                    height: parent.height - 20 * root.ptSize
                    ptSize: root.ptSize
                    attenuate: attenuateSel.currentIndex === 6 ? -40 : Number(root.attenuateList[attenuateSel.currentIndex])
                    time: Number(root.releaseList[Math.max(0, Math.min(10, releaseSel.currentIndex))])
                    strokeColor: mixZR4K.mixDuckingEnable[root.n] === true ? "#007cff" : "#DDDDDD"
                    Rectangle { x: duckingGraph.xDuckingEnd; width: 1; height: parent.height; color: "#373737" }
                    Rectangle { x: duckingGraph.xReleaseEnd; width: 1; height: parent.height; color: "#373737" }
                    Caption { id: zeroDbCaption; x: -width - 3 * root.ptSize; y: -height / 2; text: "0 dB"; font.pixelSize: 10 * root.ptSize }
                    // Kept a line below "0 dB" when the attenuation is small.
                    Caption {
                        objectName: "duckingAttenuateCaption"
                        x: -width - 3 * root.ptSize
                        y: Math.max(duckingGraph.yDucking - height / 2, zeroDbCaption.y + 14 * root.ptSize)
                        text: attenuateSel.displayText
                        font.pixelSize: 10 * root.ptSize
                    }
                    Caption { id: duckingEndCaption; x: duckingGraph.xDuckingEnd - width / 2; y: parent.height + 12 * root.ptSize; text: "0"; font.pixelSize: 10 * root.ptSize }
                    // Kept clear of the "0" when the release is short.
                    Caption {
                        objectName: "duckingReleaseCaption"
                        x: Math.max(duckingGraph.xReleaseEnd - width / 2, duckingEndCaption.x + duckingEndCaption.width + 4 * root.ptSize)
                        y: parent.height + 12 * root.ptSize
                        text: releaseSel.displayText
                        font.pixelSize: 10 * root.ptSize
                    }
                }
            }
            Caption { x: 421 * root.ptSize; y: 45 * root.ptSize; text: "THRESHOLD" }
            MixerSettingSelector {
                id: thresholdSel
                objectName: "duckingThreshold"
                x: 421 * root.ptSize
                y: 65 * root.ptSize
                model: root.thresholdList
                suffix: " dB"
                modelIndex: root.thresholdIndex(mixZR4K.mixDuckingThreshold[root.n])
                onChosen: mixZR4K.setMixDuckingThreshold(root.n, root.thresholdList[index])
            }
            Caption { x: 421 * root.ptSize; y: 111 * root.ptSize; text: "ATTENUATE" }
            MixerSettingSelector {
                id: attenuateSel
                objectName: "duckingAttenuate"
                x: 421 * root.ptSize
                y: 131 * root.ptSize
                model: root.attenuateList
                suffix: " dB"
                modelIndex: root.attenuateIndex(mixZR4K.mixDuckingAttenuate[root.n])
                onChosen: mixZR4K.setMixDuckingAttenuate(root.n, index === 6 ? "-INF" : root.attenuateList[index])
            }
            Caption { x: 421 * root.ptSize; y: 177 * root.ptSize; text: "RELEASE TIME" }
            MixerSettingSelector {
                id: releaseSel
                objectName: "duckingRelease"
                x: 421 * root.ptSize
                y: 197 * root.ptSize
                model: root.releaseList
                suffix: " sec"
                modelIndex: root.releaseIndex(mixZR4K.mixDuckingRelease[root.n])
                onChosen: mixZR4K.setMixDuckingRelease(root.n, root.releaseList[index])
            }
        }

        // ----- ambient-noise compensator -----
        Image {
            id: ancTab
            x: 30 * root.ptSize
            y: 318 * root.ptSize
            width: 781 * root.ptSize
            height: 390 * root.ptSize
            source: "Resource/mixerSetting/ANC-tab.svg"

            Text {
                x: 17 * root.ptSize
                y: 8 * root.ptSize
                text: "AMBIENT NOISE COMPENSATOR"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 16 * root.ptSize
            }
            OnOff {
                objectName: "ancSwitch"
                x: 294 * root.ptSize
                y: 7 * root.ptSize
                on: mixZR4K.mixAncEnable[root.n] === true
                onToggled: mixZR4K.setMixAncEnable(root.n, !on)
            }
            MixerSettingSourceSelector {
                id: ancSource
                objectName: "ancSource"
                x: 17 * root.ptSize
                y: 63 * root.ptSize
                sources: root.sourceList
                modelIndex: root.sourceIndex(mixZR4K.mixAncSrc[root.n])
                onChosen: mixZR4K.setMixAncSrc(root.n, root.sourceList[index].cmd)
                onCurrentIndexChanged: ancMeter.resetParam()
            }
            // The compensator's source level, 0 dB at the right.
            Item {
                id: ancMeterBox
                x: 17 * root.ptSize
                y: 108 * root.ptSize
                width: 242 * root.ptSize
                height: 14 * root.ptSize
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.height
                    height: parent.width
                    rotation: 90
                    gradient: window_base.meterBackgroundGradient
                    border.color: "black"
                    Meter {
                        id: ancMeter
                        objectName: "ancMeter"
                        anchors.fill: parent
                        anchors.margins: 1
                        real_dB: root.sourceLevel(ancSource.currentIndex) + root.dummy
                    }
                }
                Rectangle {
                    x: parent.width + 4 * root.ptSize
                    width: 7 * root.ptSize
                    height: 12 * root.ptSize
                    color: "#e6483a"
                    opacity: String(ancMeter.text_dB).charAt(0) !== "-" ? 1 : 0.3
                }
                Caption {
                    x: parent.width + 14 * root.ptSize
                    text: ancMeter.text_dB + " dB"
                    font.pixelSize: 10 * root.ptSize
                }
            }
            Rectangle {
                x: 45 * root.ptSize
                y: 164 * root.ptSize
                width: 340 * root.ptSize
                height: 195 * root.ptSize
                color: "black"
                MixerAncGraph {
                    id: ancGraph
                    objectName: "ancGraph"
                    anchors.centerIn: parent
                    width: parent.width
                    height: 159 * root.ptSize
                    ptSize: root.ptSize
                    maxGain: Number(mixZR4K.mixAncGainMax[root.n])
                    minGain: Number(mixZR4K.mixAncGainMin[root.n])
                    ratio: Number(mixZR4K.mixAncRatio[root.n])
                    strokeColor: mixZR4K.mixAncEnable[root.n] === true ? "#007cff" : "#DDDDDD"
                    Rectangle { x: parent.width / 2; width: 1; height: parent.height; color: "#373737" }
                    Rectangle { y: parent.height / 2; width: parent.width; height: 1; color: "#373737" }
                    Caption { x: 2 * root.ptSize; y: -height; text: "GAIN"; font.pixelSize: 10 * root.ptSize }
                    Caption { x: parent.width - width; y: parent.height; text: "AMBIENT"; font.pixelSize: 10 * root.ptSize }
                    Caption { x: 2 * root.ptSize; y: ancGraph.yMax - height; text: ancGraph.maxGain + " dB"; font.pixelSize: 10 * root.ptSize }
                    Caption { x: 2 * root.ptSize; y: ancGraph.yMin; text: ancGraph.minGain + " dB"; font.pixelSize: 10 * root.ptSize }
                }
            }
            Caption { x: 421 * root.ptSize; y: 51 * root.ptSize; text: "MAX GAIN" }
            MixerSettingSelector {
                objectName: "ancMaxGain"
                x: 421 * root.ptSize
                y: 71 * root.ptSize
                width: 98 * root.ptSize
                model: root.maxGainList
                suffix: " dB"
                modelIndex: root.maxGainIndex(mixZR4K.mixAncGainMax[root.n])
                onChosen: mixZR4K.setMixAncGainMax(root.n, String(index))
            }
            Caption { x: 542 * root.ptSize; y: 51 * root.ptSize; text: "MIN GAIN" }
            MixerSettingSelector {
                objectName: "ancMinGain"
                x: 542 * root.ptSize
                y: 71 * root.ptSize
                width: 98 * root.ptSize
                model: root.minGainList
                suffix: " dB"
                modelIndex: root.minGainIndex(mixZR4K.mixAncGainMin[root.n])
                onChosen: mixZR4K.setMixAncGainMin(root.n, String(-index))
            }
            Caption { x: 663 * root.ptSize; y: 51 * root.ptSize; text: "RATIO" }
            MixerSettingSelector {
                objectName: "ancRatio"
                x: 663 * root.ptSize
                y: 71 * root.ptSize
                width: 98 * root.ptSize
                model: root.ratioList
                suffix: ":1"
                modelIndex: root.ratioIndex(mixZR4K.mixAncRatio[root.n])
                onChosen: mixZR4K.setMixAncRatio(root.n, String((index + 5) / 10))
            }

            MixerSettingSlider {
                id: timeSlider
                objectName: "ancTimeSlider"
                property bool compFlag: false
                x: 421 * root.ptSize
                y: 132 * root.ptSize
                ptSize: root.ptSize
                title: "RESPONSE TIME"
                from: 1
                to: 60
                unit: "sec"
                validator: IntValidator { bottom: 1; top: 60 }
                Component.onCompleted: {
                    root.load(timeSlider, mixZR4K.mixAncTime[root.n]);
                    compFlag = true;
                }
                onValueChanged: if (compFlag && !isNaN(value)) mixZR4K.setMixAncTime(root.n, root.sliderText(value))
                onEnterOrReturn: mixZR4K.setMixAncTime(root.n, text)
            }
            MixerSettingSlider {
                id: thresholdSlider
                objectName: "ancThresholdSlider"
                property bool compFlag: false
                x: 421 * root.ptSize
                y: 201 * root.ptSize
                ptSize: root.ptSize
                title: "THRESHOLD"
                from: -60
                to: 0
                unit: "dB"
                validator: IntValidator { bottom: -60; top: 0 }
                Component.onCompleted: {
                    root.load(thresholdSlider, mixZR4K.mixAncThreshold[root.n]);
                    compFlag = true;
                }
                onValueChanged: if (compFlag && !isNaN(value)) mixZR4K.setMixAncThreshold(root.n, root.sliderText(value))
                onEnterOrReturn: mixZR4K.setMixAncThreshold(root.n, String(parseInt(text, 10)))
            }
            MixerSettingSlider {
                id: gapTimeSlider
                objectName: "ancGapTimeSlider"
                property bool compFlag: false
                x: 421 * root.ptSize
                y: 270 * root.ptSize
                ptSize: root.ptSize
                title: "GAP TIME"
                from: 0.1
                to: 10
                stepSize: 0.1
                unit: "sec"
                validator: RegExpValidator { regExp: /0\.[1-9]|[1-9]\.[0-9]|10/ }
                Component.onCompleted: {
                    root.load(gapTimeSlider, mixZR4K.mixAncGapTime[root.n]);
                    compFlag = true;
                }
                onValueChanged: if (compFlag && !isNaN(value)) mixZR4K.setMixAncGapTime(root.n, Number(value).toFixed(1))
                onEnterOrReturn: mixZR4K.setMixAncGapTime(root.n, text)
            }
            MixerSettingSlider {
                id: gapThresholdSlider
                objectName: "ancGapThresholdSlider"
                property bool compFlag: false
                x: 421 * root.ptSize
                y: 339 * root.ptSize
                ptSize: root.ptSize
                title: "GAP THRESHOLD"
                from: -60
                to: 0
                unit: "dB"
                validator: RegExpValidator { regExp: /-?([0-9]|[1-5][0-9])(\.[0-9])?|-60(\.0)?|0(\.0)?/ }
                Component.onCompleted: {
                    root.load(gapThresholdSlider, mixZR4K.mixAncGapThreshold[root.n]);
                    compFlag = true;
                }
                onValueChanged: if (compFlag && !isNaN(value)) mixZR4K.setMixAncGapThreshold(root.n, root.sliderText(value))
                onEnterOrReturn: mixZR4K.setMixAncGapThreshold(root.n, String(parseInt(text, 10)))
            }
            Connections {
                target: mixZR4K
                function onMixAncTimeChanged() { if (!timeSlider.pressed) root.load(timeSlider, mixZR4K.mixAncTime[root.n]); }
                function onMixAncThresholdChanged() { if (!thresholdSlider.pressed) root.load(thresholdSlider, mixZR4K.mixAncThreshold[root.n]); }
                function onMixAncGapTimeChanged() { if (!gapTimeSlider.pressed) root.load(gapTimeSlider, mixZR4K.mixAncGapTime[root.n]); }
                function onMixAncGapThresholdChanged() { if (!gapThresholdSlider.pressed) root.load(gapThresholdSlider, mixZR4K.mixAncGapThreshold[root.n]); }
            }
        }

        // ----- bus fader, mute and level -----
        Fader {
            id: fader
            objectName: "mixPanelFader"
            property bool compFlag: false
            x: 839 * root.ptSize
            y: 126 * root.ptSize
            width: 54 * root.ptSize
            height: 536 * root.ptSize
            margin: 8 * root.ptSize
            mizoColor: "#000000"
            Component.onCompleted: {
                set_dB = mixZR4K.mixFader[root.n];
                compFlag = true;
            }
            onFaderValueChanged: if (compFlag) mixZR4K.setMixFader(root.n, text_dB === "-inf." ? "-INF" : text_dB)
            onShuttlePressed: faderPressed = true
            onShuttleReleased: faderPressed = false
        }
        Text {
            x: fader.x + fader.width + 2 * root.ptSize
            y: fader.y + 8 * root.ptSize
            text: "dB"
            textFormat: Text.PlainText
            color: "silver"
            font.bold: true
            font.pixelSize: 9 * root.ptSize
        }
        Connections {
            target: mixZR4K
            function onMixFaderChanged(i) {
                if (i === root.n && !fader.faderPressed)
                    fader.set_dB = mixZR4K.mixFader[root.n];
            }
        }
        Rectangle {
            objectName: "mixPanelUp"
            x: 894 * root.ptSize
            y: 540 * root.ptSize
            width: 45 * root.ptSize
            height: 45 * root.ptSize
            color: upArea.pressed ? window_base.enableBlue : "#767676"
            Image { anchors.centerIn: parent; height: 10 * root.ptSize; fillMode: Image.PreserveAspectFit; source: "Resource/up.svg" }
            MouseArea { id: upArea; anchors.fill: parent; onClicked: fader.increment() }
        }
        Rectangle {
            objectName: "mixPanelDown"
            x: 894 * root.ptSize
            y: 595 * root.ptSize
            width: 45 * root.ptSize
            height: 45 * root.ptSize
            color: downArea.pressed ? window_base.enableBlue : "#767676"
            Image { anchors.centerIn: parent; rotation: 180; height: 10 * root.ptSize; fillMode: Image.PreserveAspectFit; source: "Resource/up.svg" }
            MouseArea { id: downArea; anchors.fill: parent; onClicked: fader.decrement() }
        }
        Item {
            objectName: "mixPanelMute"
            x: 852 * root.ptSize
            y: 680 * root.ptSize
            width: 56 * root.ptSize
            height: 40 * root.ptSize
            readonly property bool muted: mixZR4K.mixMute[root.n] === true
            Image {
                width: 40 * root.ptSize
                height: 26 * root.ptSize
                fillMode: Image.PreserveAspectFit
                source: parent.muted ? "Resource/ZR_mute-ON.svg" : "Resource/ZR_mute-OFF.svg"
            }
            Caption { x: 44 * root.ptSize; y: 6 * root.ptSize; text: "MUTE" }
            MouseArea {
                objectName: "mixPanelMuteArea"
                anchors.fill: parent
                onClicked: mixZR4K.setMixMute(root.n, !(mixZR4K.mixMute[root.n] === true))
            }
        }
        Rectangle {
            x: 977 * root.ptSize
            y: 178 * root.ptSize
            width: 7 * root.ptSize
            height: 7 * root.ptSize
            color: "#e6483a"
            opacity: String(busMeter.text_dB).charAt(0) !== "-" ? 1 : 0.3
        }
        Caption {
            x: 977 * root.ptSize + 3.5 * root.ptSize - width / 2
            y: 178 * root.ptSize - height - 2 * root.ptSize
            text: busMeter.text_dB + " dB"
            font.pixelSize: 10 * root.ptSize
        }
        Rectangle {
            x: 976 * root.ptSize
            y: 190 * root.ptSize
            width: 9 * root.ptSize
            height: 448 * root.ptSize
            gradient: window_base.meterBackgroundGradient
            Meter {
                id: busMeter
                objectName: "mixPanelMeter"
                anchors.fill: parent
                real_dB: Number(mixZR4K.mixMeterData[root.n]) + root.dummy
            }
        }
    }
}
