import QtQuick 2.11

// The DIRECT / MIXER switch. Dragging the knob to the other end asks the unit
// for the other mode; the switch itself shows only what the unit reports.
Item {
    id: root
    objectName: "muMode"
    readonly property real pt: window_base.ptSize
    property bool m_f_mixermode: systemZR4K.mixermode
    property bool m_f_requested: false
    readonly property real directEnd: 4 * pt
    readonly property real mixerEnd: 33 * pt
    readonly property alias m_knob: knob

    width: 220 * pt
    height: 32 * pt

    function restKnob() {
        // The unit has answered: the knob takes drags again.
        m_f_requested = false;
        glide.stop();
        knob.x = m_f_mixermode ? mixerEnd : directEnd;
    }
    onM_f_mixermodeChanged: restKnob()

    // Every mode report, also one that repeats the mode in place (a refused
    // change), and the end of the change's busy phase put the knob back where
    // the unit's mode says.
    Connections {
        target: systemZR4K
        ignoreUnknownSignals: true
        function onMixermodeChanged() { root.restKnob(); }
    }
    Connections {
        target: udpkz
        ignoreUnknownSignals: true
        function onToUiInform(code, data) {
            if (code === "KZNOTICE_CB_UIHIDEBUSY" && data === "MIXERMODECHANGE")
                root.restKnob();
        }
    }

    function requestMode(toMixer) {
        m_f_requested = true;
        knob.visible = false;
        knob.x = toMixer ? mixerEnd : directEnd;
        comm.setGetCommandFromUI(" APPINTERNAL/SHOWBUSY:" + "MIXERMODECHANGE");
        systemZR4K.setMixermode(toMixer);
        inputZR4K.queryDanteinName();
        outputZR4K.queryDanteoutName();
        comm.setGetCommandFromUI(" CID:" + "MIXERMODECHANGE");
        knob.visible = true;
    }

    // The captions are made when the top bar is first shown (see Mu).
    property bool m_captions: false
    Loader {
        width: 67 * root.pt
        height: 32 * root.pt
        active: root.m_captions
        sourceComponent: Component {
            Text {
                text: "DIRECT"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                font.bold: true
                font.pixelSize: 15 * root.pt
                color: root.m_f_mixermode ? "#828282" : "#41ccff"
            }
        }
    }
    Loader {
        x: 162 * root.pt
        width: 58 * root.pt
        height: 32 * root.pt
        active: root.m_captions
        sourceComponent: Component {
            Text {
                text: "MIXER"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font.bold: true
                font.pixelSize: 15 * root.pt
                color: root.m_f_mixermode ? "#41ccff" : "#828282"
            }
        }
    }

    Rectangle {
        id: track
        objectName: "muModeTrack"
        x: 72 * root.pt
        y: 4 * root.pt
        width: 86 * root.pt
        height: 28 * root.pt
        // Rounded once the bar is first shown (see MuButton).
        radius: root.m_captions ? 12 * root.pt : 0
        color: "#3c3c3c"
        onWidthChanged: root.restKnob()

        Rectangle {
            id: knob
            objectName: "muModeKnob"
            x: root.directEnd
            y: 4 * root.pt
            width: 48 * root.pt
            height: 20 * root.pt
            radius: root.m_captions ? 10 * root.pt : 0
            color: knobArea.pressed ? "#1199bb" : "#41ccff"
            onXChanged: {
                if (root.m_f_requested)
                    return;
                if (root.m_f_mixermode && x <= 7 * root.pt)
                    root.requestMode(false);
                else if (!root.m_f_mixermode && x >= 30 * root.pt)
                    root.requestMode(true);
            }
            MouseArea {
                id: knobArea
                anchors.fill: parent
                drag.target: root.m_f_requested ? null : knob
                drag.axis: Drag.XAxis
                drag.minimumX: root.directEnd
                drag.maximumX: root.mixerEnd
                // Hiding the knob for a request takes the press away from
                // it: no release follows.
                onCanceled: root.m_f_requested = false
                onReleased: {
                    root.m_f_requested = false;
                    if (root.m_f_mixermode && knob.x > 7 * root.pt) {
                        glide.to = root.mixerEnd;
                        glide.restart();
                    } else if (!root.m_f_mixermode && knob.x < 30 * root.pt) {
                        glide.to = root.directEnd;
                        glide.restart();
                    }
                }
            }
            NumberAnimation on x {
                id: glide
                running: false
                duration: 200
                easing.type: Easing.OutCubic
            }
        }
    }
}
