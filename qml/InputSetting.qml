import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"
import "Fader.js" as FaderJs

// Full-window panel with every setting of one analog input. The channel is
// the page's `currentInputNumber`; every control sends through `inputZR4K`
// and shows the model.
Item {
    id: root
    objectName: "inputSetting"
    readonly property real pt: window_base.ptNoWide
    readonly property int ch: panelLoader.currentInputNumber
    property bool f_trim_lock: false
    property int dummy: 0

    property alias faderPressed: fader.faderPressed
    property alias text_dB: fader.text_dB
    property alias textFocus: fader.textFocus
    property alias faderCompFlag: fader.compFlag
    readonly property alias m_fader: fader
    readonly property alias m_trim_slider: trimSlider
    readonly property alias m_trim_field: trimField
    readonly property alias m_comp_tab: compTab
    readonly property alias m_eq_tab: eqTab
    readonly property alias m_tabs: tabs
    readonly property alias m_pre_meter: preMeter
    readonly property alias m_post_meter: postMeter

    signal groupButtonClicked(bool enable)
    signal muteClicked()
    signal shuttlePressed()
    signal shuttleReleased()

    function at(list, fallback) {
        return list !== undefined && ch < list.length ? list[ch] : fallback;
    }
    readonly property bool m_sel: at(inputZR4K.anlginSel, false)
    // Rebinds the group flag when the row changes.
    Connections {
        target: inputModel
        function onDataChanged() { root.groupRevision += 1; }
    }
    property int groupRevision: 0
    readonly property bool m_group_shown: groupRevision >= 0 && ch < inputModel.count && inputModel.get(ch).group === true

    function faderdBChange(dB) {
        fader.set_dB = dB;
    }

    function initTrim() {
        trimField.focus = false;
        f_trim_lock = false;
        if (m_sel) {
            trimSlider.from = 0;
            trimSlider.to = window_base.g_f_kz3p ? 36.5 : 33;
        } else {
            trimSlider.from = -10;
            trimSlider.to = 10;
        }
        var v = Number(at(inputZR4K.anlginTrim, "0"));
        trimSlider.value = isNaN(v) ? 0 : v;
        f_trim_lock = true;
    }

    function init() {
        fader.compFlag = false;
        fader.set_dB = String(at(inputZR4K.anlginFader, ""));
        fader.compFlag = true;
        preMeter.resetParam();
        postMeter.resetParam();
        initTrim();
        compTab.init();
        eqTab.init();
    }

    onM_selChanged: {
        if (f_trim_lock)
            initTrim();
    }

    Component.onCompleted: {
        initTrim();
        dummy = -1;
        dummy = 0;
    }

    // Takes every touch and wheel turn, so nothing behind the panel reacts;
    // a touch ends the name edit.
    MouseArea {
        anchors.fill: parent
        onPressed: nameField.focus = false
        onWheel: wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: "#1b1b1b"
    }

    // Header.
    Text {
        x: 20 * root.pt
        y: 22 * root.pt
        text: "ANALOG IN"
        color: "white"
        font.bold: true
        font.pixelSize: 20 * root.pt
    }
    Text {
        objectName: "channelNumber"
        x: 150 * root.pt
        y: 6 * root.pt
        text: String(root.ch + 1)
        color: "white"
        font.bold: true
        font.pixelSize: 40 * root.pt
    }
    CursorLeft {
        objectName: "previousChannel"
        true_x: 190 * root.pt
        true_y: 14 * root.pt
        onClicked: {
            eqTab.eqFocus = -1;
            panelLoader.currentInputNumber = root.ch === 0 ? window_base.analogInputCount - 1 : root.ch - 1;
        }
    }
    CursorRight {
        objectName: "nextChannel"
        true_x: 235 * root.pt
        true_y: 14 * root.pt
        onClicked: {
            eqTab.eqFocus = -1;
            panelLoader.currentInputNumber = root.ch >= window_base.analogInputCount - 1 ? 0 : root.ch + 1;
        }
    }

    // Name.
    Rectangle {
        x: (nameField.activeFocus ? 298 : 300) * root.pt
        y: (nameField.activeFocus ? 12 : 14) * root.pt
        width: (nameField.activeFocus ? 444 : 440) * root.pt
        height: (nameField.activeFocus ? 40 : 36) * root.pt
        color: "snow"
        border.width: nameField.activeFocus ? 2 * root.pt : 0
        border.color: "#007cff"
        Q61TextInput {
            id: nameField
            objectName: "nameField"
            anchors.fill: parent
            anchors.margins: 5 * root.pt
            m_bind_text: String(root.at(inputZR4K.anlginName, ""))
            color: "black"
            font.bold: true
            font.pixelSize: 18 * root.pt
            verticalAlignment: TextInput.AlignVCenter
            function enterOrReturn() { inputZR4K.setAnlginName(root.ch, text); }
        }
        Text {
            anchors.fill: nameField
            visible: nameField.text === "" && !nameField.activeFocus
            text: "Enter ANALOG IN " + (root.ch + 1) + " name"
            color: "#999999"
            font.pixelSize: 18 * root.pt
            verticalAlignment: Text.AlignVCenter
        }
    }

    Image {
        objectName: "closeButton"
        x: 970 * root.pt
        y: 10 * root.pt
        width: 40 * root.pt
        height: 40 * root.pt
        source: "Resource/close.svg"
        sourceSize.width: width
        sourceSize.height: height
        MouseArea {
            anchors.fill: parent
            onClicked: m_panel_loader_close()
        }
    }
    function m_panel_loader_close() {
        panelLoader.active = false;
    }

    // Left column: input selection and switches.
    Column {
        x: 20 * root.pt
        y: 75 * root.pt
        spacing: 14 * root.pt

        // Selector MIC / LINE.
        Item {
            width: 180 * root.pt
            height: 62 * root.pt
            Text { text: "INPUT"; color: "white"; font.pixelSize: 13 * root.pt; font.bold: true }
            Image {
                y: 20 * root.pt
                width: 160 * root.pt
                height: 40 * root.pt
                source: root.m_sel ? "Resource/inputSetting/mic.svg" : "Resource/inputSetting/line.svg"
                sourceSize.width: width
                sourceSize.height: height
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: ["MIC", "LINE"]
                        MouseArea {
                            objectName: "select" + modelData
                            width: 80 * root.pt
                            height: 40 * root.pt
                            onClicked: inputZR4K.setAnlginSel(root.ch, index === 0)
                            Text {
                                anchors.centerIn: parent
                                text: modelData
                                font.bold: true
                                font.pixelSize: 16 * root.pt
                                color: (index === 0) === root.m_sel ? "white" : "black"
                            }
                        }
                    }
                }
            }
        }

        // Gain range.
        Item {
            objectName: "gainControl"
            width: 180 * root.pt
            height: 62 * root.pt
            opacity: root.m_sel ? 1 : 0.3
            enabled: root.m_sel
            Text { text: "GAIN"; color: "white"; font.pixelSize: 13 * root.pt; font.bold: true }
            Image {
                y: 20 * root.pt
                width: 160 * root.pt
                height: 40 * root.pt
                source: root.at(inputZR4K.anlginGain, false) ? "Resource/inputSetting/HIGH.svg" : "Resource/inputSetting/LOW.svg"
                sourceSize.width: width
                sourceSize.height: height
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: ["HIGH", "LOW"]
                        MouseArea {
                            objectName: "gain" + modelData
                            width: 80 * root.pt
                            height: 40 * root.pt
                            onClicked: inputZR4K.setAnlginGain(root.ch, index === 0)
                            Text {
                                anchors.centerIn: parent
                                text: modelData
                                font.bold: true
                                font.pixelSize: 16 * root.pt
                                color: (index === 0) === root.at(inputZR4K.anlginGain, false) ? "white" : "black"
                            }
                        }
                    }
                }
            }
        }

        Repeater {
            // Switches that send the negation of the model's value.
            model: [
                { key: "pad", title: "PAD", micOnly: true },
                { key: "phantom", title: "PHANTOM (+48V)", micOnly: true },
                { key: "phase", title: "PHASE", micOnly: false },
                { key: "alc", title: "ALC", micOnly: false },
            ]
            Item {
                id: sw
                readonly property bool isOn: {
                    switch (modelData.key) {
                    case "pad": return root.at(inputZR4K.anlginPad, false);
                    case "phantom": return root.at(inputZR4K.anlginPhantom, false);
                    case "phase": return root.at(inputZR4K.anlginPhase, false);
                    default: return root.at(inputZR4K.anlginAlc, false);
                    }
                }
                width: 180 * root.pt
                height: 50 * root.pt
                opacity: modelData.micOnly && !root.m_sel ? 0.3 : 1
                enabled: !modelData.micOnly || root.m_sel
                Text { text: modelData.title; color: "white"; font.pixelSize: 13 * root.pt; font.bold: true }
                Rectangle {
                    objectName: modelData.key + "Button"
                    y: 18 * root.pt
                    width: 100 * root.pt
                    height: 30 * root.pt
                    radius: 3 * root.pt
                    color: sw.isOn ? "#007cff" : "#959595"
                    Text {
                        anchors.centerIn: parent
                        text: modelData.key === "phase" ? "\u03a6" : (sw.isOn ? "ON" : "OFF")
                        color: modelData.key === "phase" && sw.isOn ? "white" : "black"
                        font.bold: true
                        font.pixelSize: 15 * root.pt
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            switch (modelData.key) {
                            case "pad": inputZR4K.setAnlginPad(root.ch, !sw.isOn); break;
                            case "phantom": inputZR4K.setAnlginPhantom(root.ch, !sw.isOn); break;
                            case "phase": inputZR4K.setAnlginPhase(root.ch, !sw.isOn); break;
                            default: inputZR4K.setAnlginAlc(root.ch, !sw.isOn); break;
                            }
                        }
                    }
                }
            }
        }
    }

    // Trim.
    Item {
        x: 20 * root.pt
        y: 560 * root.pt
        width: 170 * root.pt
        height: 170 * root.pt
        Text { text: "TRIM"; color: "white"; font.pixelSize: 13 * root.pt; font.bold: true }
        Slider {
            id: trimSlider
            objectName: "trimSlider"
            property real notifyValue: -100
            y: 20 * root.pt
            width: 170 * root.pt
            height: 40 * root.pt
            stepSize: 0.5
            snapMode: Slider.SnapAlways
            from: 0
            to: 33
            background: Rectangle {
                y: 17 * root.pt
                width: trimSlider.width
                height: 6 * root.pt
                color: "black"
                Rectangle {
                    readonly property real mid: root.m_sel ? 0 : 0.5
                    x: Math.min(mid, trimSlider.visualPosition) * parent.width
                    width: Math.abs(trimSlider.visualPosition - mid) * parent.width
                    height: parent.height
                    color: "#5d5d5d"
                }
            }
            handle: Image {
                x: trimSlider.visualPosition * (trimSlider.width - width)
                y: 8 * root.pt
                width: 17 * root.pt
                height: 24 * root.pt
                source: "Resource/inputSetting/TRIM_point.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
            onValueChanged: {
                if (value !== notifyValue && root.f_trim_lock) {
                    notifyValue = -100;
                    inputZR4K.setAnlginTrim(root.ch, String(value));
                }
            }
        }
        Text {
            y: 62 * root.pt
            text: String(trimSlider.from)
            color: "#b4b4b4"
            font.pixelSize: 12 * root.pt
        }
        Text {
            x: 85 * root.pt - width / 2
            y: 62 * root.pt
            visible: !root.m_sel
            text: "0"
            color: "#b4b4b4"
            font.pixelSize: 12 * root.pt
        }
        Text {
            x: 170 * root.pt - width
            y: 62 * root.pt
            text: String(trimSlider.to)
            color: "#b4b4b4"
            font.pixelSize: 12 * root.pt
        }
        CursorLeft {
            objectName: "trimLeft"
            true_x: 0
            true_y: 88 * root.pt
            onClicked: trimSlider.value = Math.max(trimSlider.from, trimSlider.value - 0.5)
        }
        Rectangle {
            x: 50 * root.pt
            y: 90 * root.pt
            width: 72 * root.pt
            height: 30 * root.pt
            color: "black"
            Q61TextInput {
                id: trimField
                objectName: "trimField"
                anchors.fill: parent
                m_bind_text: trimSlider.value.toFixed(1)
                color: "white"
                font.bold: true
                font.pixelSize: 15 * root.pt
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: RegExpValidator {
                    regExp: root.m_sel ? (window_base.g_f_kz3p ? window_base.vMic3P : window_base.vMic7P) : window_base.vLine
                }
                function enterOrReturn() { inputZR4K.setAnlginTrim(root.ch, text); }
            }
            WakuTF { m_trg_visible: trimField }
        }
        CursorRight {
            objectName: "trimRight"
            true_x: 135 * root.pt
            true_y: 88 * root.pt
            onClicked: trimSlider.value = Math.min(trimSlider.to, trimSlider.value + 0.5)
        }
    }
    Connections {
        target: inputZR4K
        function onAnlginTrimChanged() {
            if (trimSlider.pressed)
                return;
            var v = Number(root.at(inputZR4K.anlginTrim, "0"));
            if (isNaN(v))
                return;
            trimSlider.notifyValue = v;
            trimSlider.value = v;
        }
        function onAnlginFaderChanged(i) {
            if (i !== root.ch || fader.faderPressed)
                return;
            var t = String(root.at(inputZR4K.anlginFader, ""));
            if (t === "" || t.indexOf("ERR") === 0)
                return;
            fader.set_dB = t;
        }
    }

    // Tabs.
    Item {
        id: tabs
        objectName: "tabArea"
        property bool tab_isComp: true
        x: 195 * root.pt
        y: 75 * root.pt
        width: 600 * root.pt
        height: 660 * root.pt
        Image {
            width: 600 * root.pt
            height: 40 * root.pt
            source: tabs.tab_isComp ? "Resource/inputSetting/comp.svg" : "Resource/inputSetting/eq.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
        Repeater {
            model: ["COMPRESSOR", "EQUALIZER"]
            MouseArea {
                objectName: "tab" + modelData
                x: index * 190 * root.pt
                width: 180 * root.pt
                height: 40 * root.pt
                onClicked: tabs.tab_isComp = index === 0
                Text {
                    x: 10 * root.pt
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    color: "white"
                    font.bold: true
                    font.pixelSize: (isMac || isIos ? 15 : 16) * root.pt
                    opacity: (index === 0) === tabs.tab_isComp ? 1 : 0.3
                }
            }
        }
        // Compressor on/off, with the curve thumbnail while the equaliser
        // tab is shown.
        Rectangle {
            objectName: "compEnableButton"
            x: 136 * root.pt
            y: 6 * root.pt
            width: 50 * root.pt
            height: 28 * root.pt
            radius: 3 * root.pt
            readonly property bool isOn: root.at(inputZR4K.anlginCompEnable, false)
            color: isOn ? "#007cff" : "#959595"
            Text { anchors.centerIn: parent; text: parent.isOn ? "ON" : "OFF"; font.bold: true; font.pixelSize: 13 * root.pt }
            MouseArea {
                anchors.fill: parent
                onClicked: inputZR4K.setAnlginCompEnable(root.ch, !parent.isOn)
            }
        }
        Rectangle {
            visible: !tabs.tab_isComp
            x: 470 * root.pt
            y: 5 * root.pt
            width: 30 * root.pt
            height: 30 * root.pt
            color: root.at(inputZR4K.anlginCompEnable, false) ? window_base.enableBlue : window_base.disableGray
            Comp {
                anchors.fill: parent
                opacity: 0.6
                threshold: root.at(inputZR4K.anlginCompThreshold, -32)
                ratio: compTab.ratioValue(root.at(inputZR4K.anlginCompRatio, "1"))
            }
        }
        Rectangle {
            objectName: "eqEnableButton"
            x: 326 * root.pt
            y: 6 * root.pt
            width: 50 * root.pt
            height: 28 * root.pt
            radius: 3 * root.pt
            readonly property bool isOn: root.at(inputZR4K.anlginEqEnable, false)
            color: isOn ? "#007cff" : "#959595"
            Text { anchors.centerIn: parent; text: parent.isOn ? "ON" : "OFF"; font.bold: true; font.pixelSize: 13 * root.pt }
            MouseArea {
                anchors.fill: parent
                onClicked: inputZR4K.setAnlginEqEnable(root.ch, !parent.isOn)
            }
        }
        Rectangle {
            visible: tabs.tab_isComp
            x: 380 * root.pt
            y: 10 * root.pt
            width: 76 * root.pt
            height: 20 * root.pt
            color: root.at(inputZR4K.anlginEqEnable, false) ? window_base.enableBlue : window_base.disableGray
            InputEqGraph {
                anchors.fill: parent
                anchors.margins: 1
                lowCutFilter: root.at(inputZR4K.anlginEqLowcut, false)
                lowGain: lowCutFilter ? -12 : parseInt(root.at(inputZR4K.anlginEqLowGain, "0"), 10) || 0
                lowFreq: parseInt(root.at(inputZR4K.anlginEqLowFreq, "32"), 10) || 32
                lowMidGain: parseInt(root.at(inputZR4K.anlginEqLowMidGain, "0"), 10) || 0
                lowMidFreq: parseInt(root.at(inputZR4K.anlginEqLowMidFreq, "32"), 10) || 32
                lowMidQ: root.at(inputZR4K.anlginEqLowMidQ, 0)
                highMidGain: parseInt(root.at(inputZR4K.anlginEqHighMidGain, "0"), 10) || 0
                highMidFreq: parseInt(root.at(inputZR4K.anlginEqHighMidFreq, "32"), 10) || 32
                highMidQ: root.at(inputZR4K.anlginEqHighMidQ, 0)
                highGain: parseInt(root.at(inputZR4K.anlginEqHighGain, "0"), 10) || 0
                highFreq: parseInt(root.at(inputZR4K.anlginEqHighFreq, "18000"), 10) || 18000
            }
        }
        InputSettingEq {
            id: eqTab
            y: 40 * root.pt
            width: parent.width
            height: parent.height - 40 * root.pt
            ch: root.ch
            visible: !tabs.tab_isComp
        }
        InputSettingComp {
            id: compTab
            y: 40 * root.pt
            width: parent.width
            height: parent.height - 40 * root.pt
            ch: root.ch
            visible: tabs.tab_isComp
        }
    }

    // Meters.
    Repeater {
        model: 2
        Item {
            x: (850 + 32 * index) * root.pt
            y: 75 * root.pt
            width: 30 * root.pt
            height: 520 * root.pt
            Text { text: index === 0 ? "PRE" : "POST"; color: "#aaaaaa"; font.bold: true; font.pixelSize: 11 * root.pt }
            Text {
                objectName: index === 0 ? "preReadout" : "postReadout"
                y: 16 * root.pt
                text: (index === 0 ? preMeter : postMeter).text_dB
                color: "white"
                font.pixelSize: 11 * root.pt
            }
            Text { y: 30 * root.pt; text: "dB"; color: "#aaaaaa"; font.pixelSize: 9 * root.pt }
            Rectangle {
                objectName: index === 0 ? "prePeakLamp" : "postPeakLamp"
                y: 46 * root.pt
                width: 12 * root.pt
                height: 8 * root.pt
                color: "#e6483a"
                opacity: (index === 0 ? preMeter : postMeter).text_dB.charAt(0) !== "-" ? 1 : 0.3
            }
        }
    }
    Rectangle {
        x: 850 * root.pt
        y: 135 * root.pt
        width: 9 * root.pt
        height: 448 * root.pt
        gradient: window_base.meterBackgroundGradient
        border.color: "black"
        border.width: 1
        Meter {
            id: preMeter
            objectName: "panelPreMeter"
            anchors.fill: parent
            anchors.margins: 1
            real_dB: Number(root.at(inputZR4K.anlginPreMeterData, -60.1)) + root.dummy
        }
    }
    Rectangle {
        x: 882 * root.pt
        y: 135 * root.pt
        width: 9 * root.pt
        height: 448 * root.pt
        gradient: window_base.meterBackgroundGradient
        border.color: "black"
        border.width: 1
        Meter {
            id: postMeter
            objectName: "panelPostMeter"
            anchors.fill: parent
            anchors.margins: 1
            real_dB: Number(root.at(inputZR4K.anlginPostMeterData, -60.1)) + root.dummy
        }
    }

    // Fader.
    Fader {
        id: fader
        property bool compFlag: false
        objectName: "panelFader"
        pt: root.pt
        x: 920 * root.pt
        y: 75 * root.pt
        width: 54 * root.pt
        height: 536 * root.pt
        mizoColor: "black"
        Component.onCompleted: {
            set_dB = String(root.at(inputZR4K.anlginFader, ""));
            compFlag = true;
        }
        onFaderValueChanged: {
            if (compFlag)
                inputZR4K.setAnlginFader(root.ch, FaderJs.wireText(text_dB));
        }
        onShuttlePressed: root.shuttlePressed()
        onShuttleReleased: root.shuttleReleased()
        Text {
            objectName: "panelFaderUnit"
            anchors.left: fader.m_text_db.right
            anchors.bottom: fader.m_text_db.bottom
            text: "dB"
            textFormat: Text.PlainText
            color: "#767676"
            font.pixelSize: 9 * root.pt
        }
    }
    Repeater {
        model: 2
        Rectangle {
            objectName: index === 0 ? "panelFaderUp" : "panelFaderDown"
            x: (920 + 50 * index) * root.pt
            y: 620 * root.pt
            width: 45 * root.pt
            height: 45 * root.pt
            color: stepArea.pressed ? window_base.enableBlue : "#767676"
            Image {
                anchors.centerIn: parent
                source: "Resource/up.svg"
                rotation: index === 0 ? 0 : 180
                width: 16 * root.pt
                height: 10 * root.pt
            }
            MouseArea {
                id: stepArea
                anchors.fill: parent
                onClicked: {
                    root.shuttlePressed();
                    if (index === 0)
                        fader.increment();
                    else
                        fader.decrement();
                    root.shuttleReleased();
                }
            }
        }
    }

    // Mute and group.
    MouseArea {
        objectName: "panelMute"
        x: 850 * root.pt
        y: 620 * root.pt
        width: 50 * root.pt
        height: 50 * root.pt
        onClicked: root.muteClicked()
        Text { text: "MUTE"; color: "white"; font.pixelSize: 11 * root.pt; font.bold: true }
        Image {
            y: 16 * root.pt
            width: 40 * root.pt
            height: 32 * root.pt
            source: root.at(inputZR4K.anlginMute, false) ? "Resource/ZR_mute-ON.svg" : "Resource/ZR_mute-OFF.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
    }
    ToggleView {
        objectName: "panelGroup"
        x: 850 * root.pt
        y: 690 * root.pt
        width: 100 * root.pt
        height: 36 * root.pt
        text: "GROUP"
        enable: root.m_group_shown
        MouseArea {
            anchors.fill: parent
            onClicked: root.groupButtonClicked(!root.m_group_shown)
        }
    }
}
