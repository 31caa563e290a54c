import QtQuick 2.11
import ".."
import "A1lib.js" as A1lib

// Master section of the mixer page: the four mix tabs, the selected mix's
// bus fader, mute and meter, and a summary of its ducker and noise
// compensator that opens the mix detail panel.
Rectangle {
    id: root
    readonly property real pt: window_base.ptSize
    property int currentMix: 0
    // Read-outs inside the master section are black.
    readonly property string g_dbtext_color: "black"

    property string m_ducking_src: ""
    property string m_ducking_name: ""
    property int m_ducking_index: 0
    property string m_anc_src: ""
    property string m_anc_name: ""
    property int m_anc_index: 0
    readonly property string duckingSrc: String(mixZR4K.mixDuckingSrc[currentMix])
    readonly property string ancSrc: String(mixZR4K.mixAncSrc[currentMix])
    readonly property bool duckingEnable: mixZR4K.mixDuckingEnable[currentMix] === true
    readonly property bool ancEnable: mixZR4K.mixAncEnable[currentMix] === true
    readonly property alias m_fader: fader

    width: 164 * pt
    height: 666 * pt
    color: "black"

    function resetParam() {
        masterMeter.resetParam();
    }
    function reloadFader() {
        fader.compFlag = false;
        fader.set_dB = mixZR4K.mixFader[currentMix];
        fader.compFlag = true;
    }

    // Takes a source word apart for the summary. On a KX-7P, which has no
    // analog inputs, an analog source is replaced by the first Dante input.
    function parseSource(text, isDucking) {
        var parts = A1lib.split_number(text);
        if (parts.length !== 2) {
            if (isDucking) {
                m_ducking_src = "";
                m_ducking_index = 0;
            } else {
                m_anc_src = "";
                m_anc_index = 0;
            }
            return;
        }
        var index = Number(parts[1]) - 1;
        var word = String(parts[0]).toUpperCase();
        var src, name;
        if (word === "INPUT") {
            if (window_base.g_f_kx7p) {
                if (isDucking)
                    mixZR4K.setMixDuckingSrc(currentMix, "DANTE1");
                else
                    mixZR4K.setMixAncSrc(currentMix, "DANTE1");
                return;
            }
            src = "ANALOG IN " + parts[1];
            name = inputZR4K.anlginName[index];
        } else if (word === "MIX") {
            src = "MIX " + parts[1];
            name = mixZR4K.mixName[index];
        } else if (word === "DANTE") {
            src = "DANTE " + parts[1];
            name = inputZR4K.danteinName[index];
        } else {
            return;
        }
        name = name === undefined ? "" : String(name);
        if (isDucking) {
            m_ducking_src = src;
            m_ducking_name = name;
            m_ducking_index = index;
        } else {
            m_anc_src = src;
            m_anc_name = name;
            m_anc_index = index;
        }
    }
    onDuckingSrcChanged: parseSource(duckingSrc, true)
    onAncSrcChanged: parseSource(ancSrc, false)
    Component.onCompleted: {
        parseSource(duckingSrc, true);
        parseSource(ancSrc, false);
    }

    Connections {
        target: mixZR4K
        function onMixFaderChanged(i) {
            if (i === root.currentMix && !fader.faderPressed)
                fader.set_dB = mixZR4K.mixFader[root.currentMix];
        }
    }

    Text {
        x: 90 * root.pt
        y: 10 * root.pt
        width: 70 * root.pt
        height: 20 * root.pt
        text: "MIX"
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 16 * root.pt
    }

    Repeater {
        model: 4
        MixMasterTab {
            objectName: "mixTab" + index
            x: 90 * root.pt
            y: (44 + 69 * index) * root.pt
            m_index: index
            m_selected: index === root.currentMix
            m_text: String(mixZR4K.mixName[index])
            onClicked: root.currentMix = index
        }
    }

    Rectangle {
        id: column
        x: 0
        y: 0
        width: 91 * root.pt
        height: root.height
        radius: 3 * root.pt
        color: "#b3b3b3"

        MixMeter {
            id: masterMeter
            objectName: "masterMeter"
            y: 64 * root.pt
            height: 440 * root.pt
            m_dg_color: "#191919"
            m_real_dB: Number(mixZR4K.mixMeterData[root.currentMix])
        }
        Fader {
            id: fader
            objectName: "masterFader"
            property bool compFlag: false
            z: 1
            x: 40 * root.pt
            y: 64 * root.pt
            height: 460 * root.pt
            margin: 24 * root.pt
            m_text_db.y: 7 * root.pt
            m_text_db.height: 16 * root.pt
            Component.onCompleted: root.reloadFader()
            onFaderValueChanged: {
                if (compFlag)
                    mixZR4K.setMixFader(root.currentMix, text_dB === "-inf." ? "-INF" : text_dB);
            }
            onShuttlePressed: faderPressed = true
            onShuttleReleased: faderPressed = false
        }
        Rectangle {
            x: fader.x + fader.m_text_db.x
            y: fader.y + fader.m_text_db.y
            width: fader.m_text_db.width
            height: fader.m_text_db.height
            color: "black"
            z: 0.5
        }
        Text {
            x: fader.x + fader.m_text_db.x
            y: fader.y + fader.m_text_db.y + fader.m_text_db.height
            width: fader.m_text_db.width
            horizontalAlignment: Text.AlignHCenter
            text: "dB"
            textFormat: Text.PlainText
            color: "#191919"
            font.bold: true
            font.pixelSize: 8 * root.pt
        }
        CursorUp {
            objectName: "masterUp"
            true_x: 48 * root.pt
            true_y: (64 + 474) * root.pt - 35 * root.pt / 2
            onClicked: fader.increment()
        }
        CursorDown {
            objectName: "masterDown"
            true_x: 48 * root.pt
            true_y: (64 + 518) * root.pt - 35 * root.pt / 2
            onClicked: fader.decrement()
        }
        InputMute {
            id: mute
            objectName: "masterMute"
            x: column.width / 2 - 4 * root.pt - width / 2
            y: column.height - 4 * root.pt - height
            m_f_mute: mixZR4K.mixMute[root.currentMix] === true
            onClicked: mixZR4K.setMixMute(root.currentMix, !m_f_mute)
        }
    }

    Rectangle {
        id: summary
        objectName: "mixSummary"
        x: 86 * root.pt
        y: root.height - height
        width: 80 * root.pt
        height: 122 * root.pt
        radius: 4 * root.pt
        border.width: 2 * root.pt
        border.color: "#b3b3b3"
        color: "#454545"

        MixMasterAncText {
            objectName: "duckingHeading"
            x: 5 * root.pt
            y: 6 * root.pt
            width: 71 * root.pt
            text: "DUCKING"
            m_enable: root.duckingEnable
        }
        Rectangle { x: 3 * root.pt; y: 20 * root.pt; width: 48 * root.pt; height: 1 * root.pt; color: "black" }
        MixMasterAncText {
            objectName: "duckingSrcText"
            x: 5 * root.pt
            y: 24 * root.pt
            width: 71 * root.pt
            font.pixelSize: 10 * root.pt
            text: root.m_ducking_src
            m_enable: root.duckingEnable
        }
        MixMasterAncText {
            objectName: "duckingNameText"
            x: 5 * root.pt
            y: 40 * root.pt
            width: 71 * root.pt
            height: 15 * root.pt
            text: root.m_ducking_name
            m_enable: root.duckingEnable
        }
        MixMasterAncText {
            objectName: "ancHeading"
            x: 5 * root.pt
            y: 70 * root.pt
            width: 71 * root.pt
            text: "ANC"
            m_enable: root.ancEnable
        }
        Rectangle { x: 3 * root.pt; y: 86 * root.pt; width: 40 * root.pt; height: 1 * root.pt; color: "black" }
        MixMasterAncText {
            objectName: "ancSrcText"
            x: 5 * root.pt
            y: 86 * root.pt
            width: 71 * root.pt
            font.pixelSize: 10 * root.pt
            text: root.m_anc_src
            m_enable: root.ancEnable
        }
        MixMasterAncText {
            objectName: "ancNameText"
            x: 5 * root.pt
            y: 100 * root.pt
            width: 71 * root.pt
            height: 15 * root.pt
            text: root.m_anc_name
            m_enable: root.ancEnable
        }
        MouseArea {
            objectName: "mixSummaryArea"
            anchors.fill: parent
            onClicked: {
                mixSettingLoader.currentMixNumber = root.currentMix;
                mixSettingLoader.active = true;
            }
        }
    }
}
