import QtQuick 2.11
import ".."

// One output on the OUTPUT page: name, meter, fader, mute and group, a small
// picture of the equaliser curve, the delay and the limiter state. Every
// control sends through the output model; the strip shows what the model
// holds.
Image {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_index: 0
    readonly property int m_chno: m_index + 1
    property int m_num_of_ch: window_base.g_num_output_strip
    readonly property bool m_vb7p: window_base.g_f_vb7p
    readonly property bool m_f_limiter_setting: outputZR4K.anlgoutLimiterEnable[m_index] === true
    readonly property bool m_f_limiter_working: outputZR4K.anlgoutLimiterIndicator[m_index] === true
    readonly property bool m_mute: m_vb7p ? outputZR4K.aesoutMute[m_index] === true
                                           : outputZR4K.anlgoutMute[m_index] === true
    // A strip beyond the unit's outputs is hidden and holds only its fader,
    // which the page's grouping reads; the rest is made when it is shown.
    readonly property bool shown: m_index < m_num_of_ch
    // The `group` role of the strip's row, set by the page.
    property bool m_group: false
    property alias faderPressed: fader.faderPressed
    property alias text_dB: fader.text_dB
    property alias textFocus: fader.textFocus
    readonly property alias m_fader: fader
    // The fader sends only once it has taken the model's first value.
    property bool compFlag: false

    signal groupButtonClicked(bool enable)
    signal muteClicked()
    signal shuttlePressed()
    signal shuttleReleased()
    signal openSetting()

    function faderdBChange(dB) {
        fader.set_dB = String(dB);
    }
    function modelFader() {
        var list = m_vb7p ? outputZR4K.aesoutFader : outputZR4K.anlgoutFader;
        return list[m_index] === undefined ? "" : list[m_index];
    }
    function num(text, fallback) {
        var v = parseInt(text, 10);
        return isNaN(v) ? fallback : v;
    }

    x: (17 + 229 * m_index) * pt
    y: 7 * pt
    width: 217 * pt
    height: 670 * pt
    visible: shown
    source: "kzres/kz_output_ch_base.svg"
    sourceSize.width: width
    sourceSize.height: height

    Image {
        x: 4 * root.pt
        y: 6 * root.pt
        width: root.width - 8 * root.pt
        height: 21 * root.pt
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        source: root.m_vb7p ? "kzres/aes-ebu_out-" + root.m_chno + ".svg"
                            : "kzres/kz_output_ch_" + root.m_chno + ".svg"
        sourceSize.height: height
    }

    // Everything but the fader, made only while the strip is shown.
    Loader {
        objectName: "stripParts"
        anchors.fill: parent
        active: root.shown
        sourceComponent: Item {
            // EQ box.
            Rectangle {
                objectName: "eqBox"
                x: 9 * root.pt
                y: 51 * root.pt
                width: 99 * root.pt
                height: 111 * root.pt
                color: "black"
                Text {
                    x: 7 * root.pt
                    y: 12 * root.pt
                    text: "EQ"
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 16 * root.pt
                }
                Rectangle {
                    objectName: "eqInner"
                    x: 7 * root.pt
                    y: 47 * root.pt
                    width: 85 * root.pt
                    height: 30 * root.pt
                    color: outputZR4K.anlgoutEqEnable[root.m_index] === true ? window_base.enableBlue : window_base.disableGray
                    // Under the VB-7P's cover the curve is never seen.
                    Loader {
                        anchors.fill: parent
                        anchors.margins: 1 * root.pt
                        active: !root.m_vb7p
                        sourceComponent: OutputEqGraph {
                            objectName: "stripEqGraph"
                            strokeColor: "black"
                            strokeWidth: 1
                            fill: false
                            lowGain: 0
                            highGain: 0
                            lowCutFilter: true
                            lowFreq: root.num(outputZR4K.anlgoutEqLowFreq[root.m_index], 32)
                            highFreq: root.num(outputZR4K.anlgoutEqHighFreq[root.m_index], 18000)
                            gain1: root.num(outputZR4K.anlgoutEq1Gain[root.m_index], 0)
                            gain2: root.num(outputZR4K.anlgoutEq2Gain[root.m_index], 0)
                            gain3: root.num(outputZR4K.anlgoutEq3Gain[root.m_index], 0)
                            gain4: root.num(outputZR4K.anlgoutEq4Gain[root.m_index], 0)
                            gain5: root.num(outputZR4K.anlgoutEq5Gain[root.m_index], 0)
                            gain6: root.num(outputZR4K.anlgoutEq6Gain[root.m_index], 0)
                            gain7: root.num(outputZR4K.anlgoutEq7Gain[root.m_index], 0)
                            gain8: root.num(outputZR4K.anlgoutEq8Gain[root.m_index], 0)
                            freq1: root.num(outputZR4K.anlgoutEq1Freq[root.m_index], 1000)
                            freq2: root.num(outputZR4K.anlgoutEq2Freq[root.m_index], 1000)
                            freq3: root.num(outputZR4K.anlgoutEq3Freq[root.m_index], 1000)
                            freq4: root.num(outputZR4K.anlgoutEq4Freq[root.m_index], 1000)
                            freq5: root.num(outputZR4K.anlgoutEq5Freq[root.m_index], 1000)
                            freq6: root.num(outputZR4K.anlgoutEq6Freq[root.m_index], 1000)
                            freq7: root.num(outputZR4K.anlgoutEq7Freq[root.m_index], 1000)
                            freq8: root.num(outputZR4K.anlgoutEq8Freq[root.m_index], 1000)
                            q1: root.num(outputZR4K.anlgoutEq1Q[root.m_index], 2)
                            q2: root.num(outputZR4K.anlgoutEq2Q[root.m_index], 2)
                            q3: root.num(outputZR4K.anlgoutEq3Q[root.m_index], 2)
                            q4: root.num(outputZR4K.anlgoutEq4Q[root.m_index], 2)
                            q5: root.num(outputZR4K.anlgoutEq5Q[root.m_index], 2)
                            q6: root.num(outputZR4K.anlgoutEq6Q[root.m_index], 2)
                            q7: root.num(outputZR4K.anlgoutEq7Q[root.m_index], 2)
                            q8: root.num(outputZR4K.anlgoutEq8Q[root.m_index], 2)
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.openSetting()
                }
            }

            OutputDelay {
                objectName: "outputDelay"
                x: 8 * root.pt
                y: 249 * root.pt
                m_od_index: root.m_index
                m_covered: root.m_vb7p
                onLabelClicked: root.openSetting()
            }

            // LIMITER box.
            Rectangle {
                objectName: "limiterBox"
                x: 9 * root.pt
                y: 382 * root.pt
                width: 99 * root.pt
                height: 126 * root.pt
                color: "black"
                Rectangle {
                    objectName: "limiterInner"
                    x: 7 * root.pt
                    y: 16 * root.pt
                    width: 85 * root.pt
                    height: 49 * root.pt
                    radius: 2 * root.pt
                    color: root.m_f_limiter_setting ? window_base.enableBlue : window_base.disableGray
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4 * root.pt
                        text: "LIMITER"
                        textFormat: Text.PlainText
                        color: "black"
                        font.bold: true
                        font.pixelSize: 12 * root.pt
                    }
                    Text {
                        objectName: "limiterThreshold"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 20 * root.pt
                        text: String(outputZR4K.anlgoutLimiterThreshold[root.m_index]) + "dB"
                        textFormat: Text.PlainText
                        color: "black"
                        font.pixelSize: 12 * root.pt
                    }
                    Rectangle {
                        objectName: "limiterLamp"
                        x: 46 * root.pt - parent.x
                        y: 51 * root.pt - parent.y
                        width: 8 * root.pt
                        height: 8 * root.pt
                        color: root.m_f_limiter_working ? "#ff4637" : "#4e0f0a"
                    }
                }
                Rectangle {
                    objectName: "phaseIndicator"
                    x: 7 * root.pt
                    y: 98 * root.pt
                    width: 85 * root.pt
                    height: 20 * root.pt
                    radius: 2 * root.pt
                    color: outputZR4K.anlgoutPhase[root.m_index] === true ? window_base.enableBlue : window_base.disableGray
                    Text {
                        anchors.centerIn: parent
                        text: "Φ"
                        textFormat: Text.PlainText
                        color: "black"
                        font.pixelSize: 14 * root.pt
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.openSetting()
                }
            }

            // On the VB-7P the equaliser, delay and limiter are not offered.
            Rectangle {
                objectName: "vbCover"
                x: 4 * root.pt
                y: 32 * root.pt
                width: 105 * root.pt
                height: 508 * root.pt
                color: "#642332"
                visible: root.m_vb7p
                MouseArea {
                    anchors.fill: parent
                }
            }

            InputMeter {
                objectName: "stripMeter"
                x: 122 * root.pt
                y: 50 * root.pt
                m_real_dB: {
                    var list = root.m_vb7p ? outputZR4K.aesoutMeterData : outputZR4K.anlgoutMeterData;
                    var v = list[root.m_index];
                    return v === undefined ? -60.1 : v;
                }
            }

            Item {
                x: 136 * root.pt
                y: 100 * root.pt
                width: 14 * root.pt
                height: 412 * root.pt
                Text {
                    id: nameText
                    objectName: "stripName"
                    width: parent.height
                    height: parent.width
                    anchors.centerIn: parent
                    rotation: 270
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: "#AAAAAA"
                    font.pixelSize: 12 * root.pt
                    text: {
                        var list = root.m_vb7p ? outputZR4K.aesoutName : outputZR4K.anlgoutName;
                        return list[root.m_index] === undefined ? "" : list[root.m_index];
                    }
                }
                MouseArea {
                    objectName: "stripNameArea"
                    anchors.fill: parent
                    onClicked: {
                        if (!root.m_vb7p)
                            return;
                        textInputScreenLoader.m_text = "Change AES/EBU Output " + root.m_chno + " Name:";
                        textInputScreenLoader.m_data = nameText.text;
                        textInputScreenLoader.m_callback_item = root;
                        textInputScreenLoader.active = true;
                    }
                }
            }

            CursorUp {
                objectName: "faderUp"
                true_x: 158 * root.pt
                true_y: 541 * root.pt
                onClicked: {
                    root.shuttlePressed();
                    fader.increment();
                    root.shuttleReleased();
                }
            }
            CursorDown {
                objectName: "faderDown"
                true_x: 158 * root.pt
                true_y: 585 * root.pt
                onClicked: {
                    root.shuttlePressed();
                    fader.decrement();
                    root.shuttleReleased();
                }
            }

            Item {
                objectName: "muteButton"
                x: 34 * root.pt
                y: 543 * root.pt
                width: 40 * root.pt
                height: 40 * root.pt
                Image {
                    anchors.centerIn: parent
                    width: 28 * root.pt
                    fillMode: Image.PreserveAspectFit
                    source: root.m_mute ? "../Resource/ZR_mute-ON.svg" : "../Resource/ZR_mute-OFF.svg"
                    sourceSize.width: width
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.muteClicked()
                }
            }

            Rectangle {
                objectName: "groupButton"
                x: 24 * root.pt
                y: 589 * root.pt
                width: 60 * root.pt
                height: 25 * root.pt
                radius: 3 * root.pt
                color: root.m_group ? window_base.enableBlue : window_base.disableGray
                Text {
                    anchors.centerIn: parent
                    text: "GROUP"
                    textFormat: Text.PlainText
                    color: "black"
                    font.bold: true
                    font.pixelSize: 12 * root.pt
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.groupButtonClicked(!root.m_group)
                }
            }
        }
    }

    // Answers of the name dialog.
    function ok() {
        outputZR4K.setAesoutName(m_index, textInputScreenLoader.m_data);
    }
    function cancel() {}

    Fader {
        id: fader
        objectName: "stripFader"
        x: 167 * root.pt
        y: 50 * root.pt
        width: 46 * root.pt
        height: 480 * root.pt
        margin: 4 * root.pt
        onShuttlePressed: root.shuttlePressed()
        onShuttleReleased: root.shuttleReleased()
        onFaderValueChanged: {
            if (!root.compFlag)
                return;
            var v = text_dB.replace("-inf.", "-INF");
            if (root.m_vb7p)
                outputZR4K.setAesoutFader(root.m_index, v);
            else
                outputZR4K.setAnlgoutFader(root.m_index, v);
        }
        Component.onCompleted: {
            set_dB = root.modelFader();
            root.compFlag = true;
        }
        // Inside the strip's edge, below and right of the centred value.
        Text {
            objectName: "stripFaderUnit"
            anchors.right: fader.m_text_db.right
            anchors.rightMargin: 2 * root.pt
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
            if (i !== root.m_index || root.m_vb7p || fader.faderPressed)
                return;
            var t = String(outputZR4K.anlgoutFader[i]);
            if (t === "" || t.indexOf("ERR") === 0)
                return;
            fader.set_dB = t;
        }
        function onAesoutFaderChanged(i) {
            if (i !== root.m_index || !root.m_vb7p || fader.faderPressed)
                return;
            var t = String(outputZR4K.aesoutFader[i]);
            if (t === "" || t.indexOf("ERR") === 0)
                return;
            fader.set_dB = t;
        }
    }
}
