import QtQuick 2.11
import ".."
import "../Fader.js" as FaderJs

// The INPUT page: one strip per input, their fader and mute groups, and the
// input detail panel over the whole window.
Rectangle {
    id: page
    objectName: "msInput"
    color: "black"
    readonly property real pt: window_base.ptSize
    property int federGroupMaster: -1
    property alias active: panelLoader.active
    readonly property alias m_panel: panelLoader
    readonly property alias m_strips: strips

    function strip(i) {
        return strips.itemAt(i);
    }
    function grouped(k) {
        return k < inputModel.count && inputModel.get(k).group === true;
    }
    function muteOf(k) {
        var list = window_base.g_f_vb7p ? inputZR4K.aesinMute : inputZR4K.anlginMute;
        return k < list.length ? list[k] === true : false;
    }
    function setMute(k, state) {
        if (window_base.g_f_vb7p)
            inputZR4K.setAesinMute(k, state);
        else
            inputZR4K.setAnlginMute(k, state);
    }

    // A strip (or the panel's channel) joins the group: it takes the mute
    // state of the first other member.
    function groupClicked(ch, enable) {
        inputModel.setProperty(ch, "group", enable);
        if (!enable)
            return;
        for (var k = 0; k < window_base.analogInputCount; ++k) {
            if (k !== ch && grouped(k)) {
                setMute(ch, muteOf(k));
                return;
            }
        }
    }

    // Mute of a grouped channel goes to every member in one command.
    function muteClicked(ch) {
        var state = !muteOf(ch);
        if (!grouped(ch)) {
            setMute(ch, state);
            return;
        }
        for (var k = 0; k < window_base.analogInputCount; ++k) {
            if (!grouped(k))
                continue;
            if (window_base.g_f_vb7p)
                inputZR4K.setAesinMuteGroup(k, state);
            else
                inputZR4K.setAnlginMuteGroup(k, state);
        }
        if (window_base.g_f_vb7p)
            inputZR4K.setAesinMuteGroup();
        else
            inputZR4K.setAnlginMuteGroup();
    }

    function snapshotText(text) {
        return text.indexOf("-inf.") === 0 ? "-100" : text;
    }

    // Press of a strip's fader: a grouped strip leads the group and every
    // member remembers where it stood.
    function pressStrip(ch) {
        if (!grouped(ch)) {
            federGroupMaster = -1;
            strip(ch).faderPressed = true;
            return;
        }
        federGroupMaster = ch;
        for (var k = 0; k < window_base.analogInputCount; ++k) {
            if (!grouped(k) || !strip(k))
                continue;
            inputModel.setProperty(k, "dB", snapshotText(strip(k).text_dB));
            strip(k).faderPressed = true;
        }
    }

    function release() {
        for (var k = 0; k < strips.count; ++k)
            if (strip(k))
                strip(k).faderPressed = false;
        if (panelLoader.item)
            panelLoader.item.faderPressed = false;
        federGroupMaster = -1;
    }

    // The group follows its master from where each member stood at the press.
    function follow(ch, text, includeMaster) {
        if (ch !== federGroupMaster)
            return;
        var delta = Number((FaderJs.groupLevel(text) - Number(inputModel.get(ch).dB)).toFixed(1));
        for (var k = 0; k < window_base.analogInputCount; ++k) {
            if (!grouped(k) || !strip(k) || (k === ch && !includeMaster))
                continue;
            strip(k).faderdBChange(Number(inputModel.get(k).dB) + delta);
        }
    }

    // Panel fader press: its channel leads the group; its own strip follows.
    function pressPanel() {
        var ch = panelLoader.currentInputNumber;
        var panel = panelLoader.item;
        if (grouped(ch)) {
            federGroupMaster = ch;
            for (var k = 0; k < window_base.analogInputCount; ++k) {
                if (!grouped(k) || !strip(k))
                    continue;
                var text = k === ch ? panel.text_dB : strip(k).text_dB;
                inputModel.setProperty(k, "dB", snapshotText(text));
                strip(k).faderPressed = true;
            }
        } else {
            federGroupMaster = -1;
        }
        panel.faderPressed = true;
    }

    function openPanel(ch) {
        if (window_base.g_f_vb7p)
            return;
        panelLoader.currentInputNumber = ch;
        panelLoader.active = true;
    }

    Repeater {
        id: strips
        model: inputModel
        InputStrip {
            x: (17 + 229 * index) * page.pt
            y: 7 * page.pt
            m_index: index
            m_group: model.group === true
            m_shown: index < window_base.g_num_input_strip
            visible: m_shown
            onGroupButtonClicked: page.groupClicked(index, enable)
            onMuteClicked: page.muteClicked(index)
            onShuttlePressed: page.pressStrip(index)
            onShuttleReleased: page.release()
            onDetailRequested: page.openPanel(index)
            onText_dBChanged: {
                if (!textFocus)
                    page.follow(index, text_dB, false);
            }
            onTextFocusChanged: {
                if (!textFocus)
                    page.follow(index, text_dB, false);
            }
        }
    }

    // The detail panel covers the whole window.
    Loader {
        id: panelLoader
        objectName: "inputSettingLoader"
        property int currentInputNumber: 0
        x: -ms.x
        y: -ms.y
        width: window.width
        height: window.height
        active: false
        source: "../InputSetting.qml"
        onActiveChanged: inputZR4K.setCompGrMeterEnable(active)
        onCurrentInputNumberChanged: {
            if (active && item)
                item.init();
        }
    }
    Connections {
        target: panelLoader.item
        ignoreUnknownSignals: true
        function onGroupButtonClicked(enable) { page.groupClicked(panelLoader.currentInputNumber, enable); }
        function onMuteClicked() { page.muteClicked(panelLoader.currentInputNumber); }
        function onShuttlePressed() { page.pressPanel(); }
        function onShuttleReleased() { page.release(); }
        function onText_dBChanged() {
            var panel = panelLoader.item;
            if (panel.faderCompFlag && !panel.textFocus)
                page.follow(panelLoader.currentInputNumber, panel.text_dB, true);
        }
        function onTextFocusChanged() {
            var panel = panelLoader.item;
            if (panel.faderCompFlag && !panel.textFocus)
                page.follow(panelLoader.currentInputNumber, panel.text_dB, true);
        }
    }
    Component.onDestruction: {
        if (panelLoader.active)
            inputZR4K.setCompGrMeterEnable(false);
    }
}
