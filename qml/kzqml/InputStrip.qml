import QtQuick 2.11
import ".."
import "../Fader.js" as FaderJs

// One input channel strip: input settings at a glance, pre-fader meter, trim,
// processing, mute, group, post-fader meter, fader and name. On the VB-7P it
// serves an AES/EBU input with meter, mute, group, fader and name only.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_index: 0
    readonly property int m_chno: m_index + 1
    property int m_num_of_ch: window_base.g_num_input_strip
    property bool m_group: false
    readonly property bool m_aes: window_base.g_f_vb7p
    // Whether the model uses this strip.
    property bool m_shown: true
    readonly property bool m_analog: m_shown && !m_aes

    property alias faderPressed: fader.faderPressed
    property alias text_dB: fader.text_dB
    property alias textFocus: fader.textFocus
    property alias faderCompFlag: fader.compFlag
    readonly property alias m_fader: fader

    signal groupButtonClicked(bool enable)
    signal muteClicked()
    signal shuttlePressed()
    signal shuttleReleased()
    // A touch on the input settings or processing area of an analog strip.
    signal detailRequested()

    function faderdBChange(dB) {
        fader.set_dB = dB;
    }

    function at(list, fallback) {
        return list !== undefined && m_index < list.length ? list[m_index] : fallback;
    }
    function intOf(text) {
        var v = parseInt(text, 10);
        return isNaN(v) ? 0 : v;
    }

    readonly property bool m_sel: at(inputZR4K.anlginSel, false)
    readonly property bool m_mute: m_aes ? at(inputZR4K.aesinMute, false) : at(inputZR4K.anlginMute, false)

    width: 217 * pt
    height: 670 * pt

    Image {
        anchors.fill: parent
        source: "kzres/kz_input_ch_base.svg"
        sourceSize.width: width
        sourceSize.height: height
    }

    // 1. Terminal label.
    Image {
        x: 4 * root.pt
        y: 6 * root.pt
        width: parent.width - 8 * root.pt
        height: 20 * root.pt
        fillMode: Image.PreserveAspectFit
        source: (root.m_aes ? "kzres/aes-ebu_in-" : "kzres/input_ch-") + Math.min(4, root.m_chno) + ".svg"
    }

    // 2. Input settings.
    MouseArea {
        objectName: "inputSettingsArea"
        x: 9 * root.pt
        y: 33 * root.pt
        width: 99 * root.pt
        height: 140 * root.pt
        onClicked: root.detailRequested()
        Loader {
            x: 7 * root.pt
            y: 6 * root.pt
            active: root.m_analog
            sourceComponent: Column {
                spacing: 6 * root.pt
                InputToggleLabel {
                    objectName: "labelMic"
                    visible: root.m_sel
                    m_text: "MIC"
                }
                InputToggleLabel {
                    objectName: "labelPhantom"
                    visible: root.m_sel
                    m_text: "+48V"
                    m_enable: root.at(inputZR4K.anlginPhantom, false)
                }
                InputToggleLabel {
                    objectName: "labelPad"
                    visible: root.m_sel
                    m_text: "PAD"
                    m_enable: root.at(inputZR4K.anlginPad, false)
                }
                InputToggleGain {
                    objectName: "labelGain"
                    visible: root.m_sel
                    m_gain_high: root.at(inputZR4K.anlginGain, false)
                }
                InputToggleLabel {
                    objectName: "labelLine"
                    visible: !root.m_sel
                    m_text: "LINE"
                }
            }
        }
    }

    // 3. to 5. exist only where they are shown: an AES/EBU strip has a cover
    // instead and a strip the model does not use stays hidden.
    Loader {
        active: root.m_analog
        sourceComponent: Item {
            // 3. Pre-fader meter.
            Item {
                x: 9 * root.pt
                y: 178 * root.pt
                width: 99 * root.pt
                height: 50 * root.pt
                InputTextPrePosTrim {
                    x: 2 * root.pt
                    text: "PRE"
                }
                InputTextDB {
                    objectName: "preReadout"
                    x: 44 * root.pt
                    y: -3 * root.pt
                    m_text: preMeter.text_dB
                }
                // The meter and its background stand upright and are turned
                // so that 0 dB lies at the right.
                Item {
                    id: preTrack
                    x: 2 * root.pt
                    y: 28 * root.pt
                    width: 88 * root.pt
                    height: 7 * root.pt
                    Rectangle {
                        width: preTrack.height
                        height: preTrack.width
                        x: (preTrack.width - width) / 2
                        y: (preTrack.height - height) / 2
                        rotation: 90
                        gradient: window_base.meterBackgroundGradient
                        Meter {
                            id: preMeter
                            objectName: "preMeter"
                            anchors.fill: parent
                            peakBarHeight: 2 * root.pt
                            real_dB: root.at(inputZR4K.anlginPreMeterData, -60.1)
                        }
                    }
                }
                InputPeak {
                    objectName: "prePeakLamp"
                    x: 92 * root.pt
                    y: 27 * root.pt
                    width: 7 * root.pt
                    height: 9 * root.pt
                    m_f_peak: preMeter.currentpeakdB > -0.1
                }
            }

            // 4. Trim.
            InputTrim {
                x: 9 * root.pt
                y: 236 * root.pt
                m_index_trim: root.m_index
            }

            // 5. Processing.
            MouseArea {
                objectName: "processingArea"
                x: 9 * root.pt
                y: 332 * root.pt
                width: 99 * root.pt
                height: 176 * root.pt
                onClicked: root.detailRequested()
                InputTogglePhase {
                    objectName: "labelPhase"
                    x: 7 * root.pt
                    y: 6 * root.pt
                    m_enable: root.at(inputZR4K.anlginPhase, false)
                }
                Text {
                    objectName: "compCaption"
                    x: 7 * root.pt
                    y: 30 * root.pt
                    text: "COMP"
                    font.bold: true
                    font.pixelSize: 13 * root.pt
                    color: root.at(inputZR4K.anlginCompEnable, false) ? window_base.enableBlue : window_base.disableGray
                }
                InputComp {
                    objectName: "compThumbnail"
                    x: 50 * root.pt
                    y: 28 * root.pt
                    m_enable: root.at(inputZR4K.anlginCompEnable, false)
                    m_threshold: root.at(inputZR4K.anlginCompThreshold, -32)
                    m_ratio: {
                        var v = Number(root.at(inputZR4K.anlginCompRatio, "1"));
                        return isNaN(v) ? 1 : v;
                    }
                }
                Text {
                    x: 7 * root.pt
                    y: 80 * root.pt
                    text: "EQ"
                    font.bold: true
                    font.pixelSize: 13 * root.pt
                    color: "#aaaaaa"
                }
                Rectangle {
                    id: eqThumb
                    objectName: "eqThumbnail"
                    x: 7 * root.pt
                    y: 98 * root.pt
                    width: 85 * root.pt
                    height: 30 * root.pt
                    color: root.at(inputZR4K.anlginEqEnable, false) ? window_base.enableBlue : window_base.disableGray
                    InputEqGraph {
                        anchors.fill: parent
                        anchors.margins: 1 * root.pt
                        lowCutFilter: root.at(inputZR4K.anlginEqLowcut, false)
                        lowGain: lowCutFilter ? -12 : root.intOf(root.at(inputZR4K.anlginEqLowGain, "0"))
                        lowFreq: root.intOf(root.at(inputZR4K.anlginEqLowFreq, "32"))
                        lowMidGain: root.intOf(root.at(inputZR4K.anlginEqLowMidGain, "0"))
                        lowMidFreq: root.intOf(root.at(inputZR4K.anlginEqLowMidFreq, "32"))
                        lowMidQ: root.at(inputZR4K.anlginEqLowMidQ, 0)
                        highMidGain: root.intOf(root.at(inputZR4K.anlginEqHighMidGain, "0"))
                        highMidFreq: root.intOf(root.at(inputZR4K.anlginEqHighMidFreq, "32"))
                        highMidQ: root.at(inputZR4K.anlginEqHighMidQ, 0)
                        highGain: root.intOf(root.at(inputZR4K.anlginEqHighGain, "0"))
                        highFreq: root.intOf(root.at(inputZR4K.anlginEqHighFreq, "18000"))
                    }
                }
                InputToggleLabel {
                    objectName: "labelAlc"
                    x: 7 * root.pt
                    y: 140 * root.pt
                    m_text: "ALC"
                    m_enable: root.at(inputZR4K.anlginAlc, false)
                }
            }
        }
    }

    // 12. On the VB-7P the analog controls are covered and take no touch.
    Rectangle {
        objectName: "aesCover"
        visible: root.m_aes
        x: 8 * root.pt
        y: 32 * root.pt
        width: 104 * root.pt
        height: 508 * root.pt
        color: "#3b3b71"
        MouseArea {
            anchors.fill: parent
        }
    }

    // 6. Mute.
    InputMute {
        objectName: "muteButton"
        x: 12 * root.pt
        y: 556 * root.pt
        m_f_mute: root.m_mute
        onClicked: root.muteClicked()
    }

    // 7. Group.
    InputGroup {
        objectName: "groupButton"
        true_x: 50 * root.pt
        true_y: 560 * root.pt
        m_enable: root.m_group
        onClicked: root.groupButtonClicked(!root.m_group)
    }

    // 8. Post-fader meter.
    InputTextPrePosTrim {
        x: 118 * root.pt
        y: 30 * root.pt
        text: "POST"
    }
    InputMeter {
        id: postMeter
        objectName: "postMeter"
        x: 108 * root.pt
        y: 50 * root.pt
        m_real_dB: root.m_aes ? root.at(inputZR4K.aesinMeterData, -60.1) : root.at(inputZR4K.anlginPostMeterData, -60.1)
    }

    // 9. Fader.
    Fader {
        id: fader
        property bool compFlag: false
        x: 167 * root.pt
        y: 50 * root.pt
        width: 46 * root.pt
        height: 480 * root.pt
        m_text_db.height: 25 * root.pt
        Component.onCompleted: {
            var t = root.m_aes ? root.at(inputZR4K.aesinFader, "") : root.at(inputZR4K.anlginFader, "");
            set_dB = String(t);
            compFlag = true;
        }
        onFaderValueChanged: {
            if (!compFlag)
                return;
            var t = FaderJs.wireText(text_dB);
            if (root.m_aes)
                inputZR4K.setAesinFader(root.m_index, t);
            else
                inputZR4K.setAnlginFader(root.m_index, t);
        }
        onShuttlePressed: root.shuttlePressed()
        onShuttleReleased: root.shuttleReleased()
    }
    Text {
        anchors.left: fader.right
        anchors.leftMargin: -14 * root.pt
        y: fader.y + 30 * root.pt
        text: "dB"
        color: "#aaaaaa"
        font.pixelSize: 8 * root.pt
    }
    Connections {
        target: inputZR4K
        function onAnlginFaderChanged(i) {
            if (!root.m_aes && i === root.m_index)
                root.takeReport(inputZR4K.anlginFader);
        }
        function onAesinFaderChanged(arg_index) {
            if (root.m_aes && arg_index === root.m_index)
                root.takeReport(inputZR4K.aesinFader);
        }
    }
    function takeReport(list) {
        if (fader.faderPressed)
            return;
        var t = at(list, "");
        if (t === "" || String(t).indexOf("ERR") === 0)
            return;
        fader.set_dB = String(t);
    }

    // 10. Arrows below the fader.
    CursorUp {
        objectName: "faderUp"
        true_x: 172 * root.pt
        true_y: 545 * root.pt
        onClicked: {
            root.shuttlePressed();
            fader.increment();
            root.shuttleReleased();
        }
    }
    CursorDown {
        objectName: "faderDown"
        true_x: 172 * root.pt
        true_y: 595 * root.pt
        onClicked: {
            root.shuttlePressed();
            fader.decrement();
            root.shuttleReleased();
        }
    }

    // 11. Channel name, written bottom to top beside the fader.
    Item {
        x: 152 * root.pt
        y: 60 * root.pt
        width: 16 * root.pt
        height: 460 * root.pt
        Text {
            id: nameText
            objectName: "channelName"
            width: parent.height
            height: parent.width
            anchors.centerIn: parent
            rotation: -90
            text: root.m_aes ? root.at(inputZR4K.aesinName, "") : root.at(inputZR4K.anlginName, "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#AAAAAA"
            font.pixelSize: 13 * root.pt
            verticalAlignment: Text.AlignVCenter
        }
        MouseArea {
            objectName: "nameArea"
            anchors.fill: parent
            enabled: root.m_aes
            onClicked: {
                textInputScreenLoader.m_text = "Change AES/EBU Input " + root.m_chno + " Name:";
                textInputScreenLoader.m_data = nameText.text;
                textInputScreenLoader.m_callback_item = root;
                textInputScreenLoader.active = true;
            }
        }
    }

    // Answers of the name dialog.
    function ok() {
        inputZR4K.setAesinName(m_index, textInputScreenLoader.m_data);
    }
    function cancel() {}
}
