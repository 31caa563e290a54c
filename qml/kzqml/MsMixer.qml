import QtQuick 2.11
import ".."

// The MIXER page: eight send strips (analog inputs 1-4, Dante inputs 1-4)
// into the selected mix, and the master section of that mix. Every mix has
// its own group of strips, kept by the window so that it outlives the page.
Rectangle {
    id: root
    objectName: "msMixer"
    readonly property real pt: window_base.ptSize
    color: "black"

    readonly property int master_currentMix: master.currentMix
    readonly property var groupModel: [window_base.mixerModel1, window_base.mixerModel2,
        window_base.mixerModel3, window_base.mixerModel4][master.currentMix]
    property int federGroupMaster: -1
    readonly property int inputCount: 8
    readonly property alias m_master: master

    function strip(i) {
        return strips.itemAt(i);
    }
    function isGrouped(i) {
        return groupModel.get(i).group === true;
    }

    function sendKey(i) {
        return i < 4 ? "Anlgin" + (i + 1) : "Dantein" + (i - 3);
    }
    function getMute(mix, i) {
        if (i < 0 || i >= inputCount)
            return false;
        return mixZR4K["mix" + sendKey(i) + "Mute"][mix] === true;
    }
    function setMute(mix, i, data) {
        if (i < 0 || i >= inputCount)
            return;
        mixZR4K["setMix" + sendKey(i) + "Mute"](mix, data);
    }

    function onStripMute(i) {
        var mix = master.currentMix;
        if (!isGrouped(i)) {
            setMute(mix, i, !getMute(mix, i));
            return;
        }
        var state = !getMute(mix, i);
        for (var r = 0; r < inputCount; ++r)
            if (isGrouped(r))
                setMute(mix, r, state);
        mixZR4K.setMuteGroup();
    }

    function onStripGroup(i, enable) {
        groupModel.setProperty(i, "group", enable);
        groupModel.setProperty(i, "dB", strip(i).text_dB);
        if (!enable)
            return;
        for (var r = 0; r < inputCount; ++r) {
            if (r !== i && isGrouped(r)) {
                setMute(master.currentMix, i, getMute(master.currentMix, r));
                return;
            }
        }
    }

    // Group follow: the pressed strip leads; the others keep the offsets they
    // had when it was pressed.
    function level(text) {
        return text === "-inf." ? -100 : Number(text);
    }
    function onStripPressed(i) {
        if (!isGrouped(i)) {
            federGroupMaster = -1;
            strip(i).faderPressed = true;
            return;
        }
        federGroupMaster = i;
        for (var r = 0; r < inputCount; ++r) {
            if (!isGrouped(r))
                continue;
            var text = strip(r).text_dB;
            groupModel.setProperty(r, "dB", text === "-inf." ? "-100" : text);
            strip(r).faderPressed = true;
        }
    }
    function onStripMoved(i) {
        if (i !== federGroupMaster || !isGrouped(i))
            return;
        var delta = Math.round((level(strip(i).text_dB) - Number(groupModel.get(i).dB)) * 10) / 10;
        for (var r = 0; r < inputCount; ++r) {
            if (r === i || !isGrouped(r))
                continue;
            strip(r).faderdBChange(Number(groupModel.get(r).dB) + delta);
        }
    }
    function onStripReleased() {
        for (var r = 0; r < inputCount; ++r)
            strip(r).faderPressed = false;
        federGroupMaster = -1;
    }

    Component.onCompleted: master.currentMix = window_base.g_mixer_selected_index_saved
    Component.onDestruction: window_base.g_mixer_selected_index_saved = master.currentMix

    // The unit's send level reports, passed to the strip they belong to.
    function faderReport(i, mix) {
        var s = strip(i);
        if (s && s.senderMatches(mix))
            s.faderdBChange(s.getFader());
    }
    Connections {
        target: mixZR4K
        function onMixAnlgin1FaderChanged(i) { root.faderReport(0, i); }
        function onMixAnlgin2FaderChanged(i) { root.faderReport(1, i); }
        function onMixAnlgin3FaderChanged(i) { root.faderReport(2, i); }
        function onMixAnlgin4FaderChanged(i) { root.faderReport(3, i); }
        function onMixDantein1FaderChanged(i) { root.faderReport(4, i); }
        function onMixDantein2FaderChanged(i) { root.faderReport(5, i); }
        function onMixDantein3FaderChanged(i) { root.faderReport(6, i); }
        function onMixDantein4FaderChanged(i) { root.faderReport(7, i); }
    }

    Connections {
        target: master
        function onCurrentMixChanged() {
            master.resetParam();
            master.reloadFader();
        }
    }

    Row {
        x: 7 * root.pt
        y: 4 * root.pt
        Repeater {
            id: strips
            model: 8
            MixSendStrip {
                objectName: "sendStrip" + index
                m_stripIndex: index
                currentMix: master.currentMix
                m_groupButton_enable: root.groupModel.get(index).group === true
                m_f_mute: root.getMute(master.currentMix, index)
                onMuteClicked: root.onStripMute(index)
                onGroupButtonClicked: root.onStripGroup(index, enable)
                onShuttlePressed: root.onStripPressed(index)
                onShuttleReleased: root.onStripReleased()
                onText_dBChanged: if (!textFocus) root.onStripMoved(index)
                onTextFocusChanged: if (!textFocus) root.onStripMoved(index)
            }
        }
    }

    MixMaster {
        id: master
        objectName: "mixMaster"
        x: 762 * root.pt
        y: 4 * root.pt
    }
}
