import QtQuick 2.11

// The OUTPUT page: one strip per output, the grouping of strips (mute and
// fader moves together) and the output detail panel, which counts as one
// more member of its output's group.
Rectangle {
    id: root
    objectName: "msOutput"
    readonly property real pt: window_base.ptSize
    readonly property var outputModel: window_base.outputModel
    readonly property int outputCount: window_base.g_num_output_strip
    readonly property bool m_vb7p: window_base.g_f_vb7p
    property int federGroupMaster: -1
    // Bumped on every change of the group rows so that bindings re-read them.
    property int groupRevision: 0
    property alias active: settingLoader.active
    readonly property alias m_setting_loader: settingLoader
    readonly property alias m_strips: strips

    color: "black"

    function isGrouped(i) {
        return i >= 0 && i < outputModel.count && outputModel.get(i).group === true;
    }
    function groupLevel(text) {
        var t = String(text);
        return t.indexOf("-inf.") === 0 ? -100 : Number(t);
    }
    function groupText(text) {
        var t = String(text);
        return t.indexOf("-inf.") === 0 ? "-100" : t;
    }
    function strip(i) {
        return strips.itemAt(i);
    }
    function muteOf(i) {
        var list = m_vb7p ? outputZR4K.aesoutMute : outputZR4K.anlgoutMute;
        return list[i] === true;
    }
    function sendMute(i, b) {
        if (m_vb7p)
            outputZR4K.setAesoutMute(i, b);
        else
            outputZR4K.setAnlgoutMute(i, b);
    }

    function groupButtonClicked(n, enable, text) {
        outputModel.setProperty(n, "group", enable);
        outputModel.setProperty(n, "dB", String(text));
        if (!enable)
            return;
        for (var r = 0; r < outputCount; ++r) {
            if (r !== n && isGrouped(r)) {
                sendMute(n, muteOf(r));
                return;
            }
        }
    }

    function muteClicked(n) {
        var m = muteOf(n);
        if (!isGrouped(n)) {
            sendMute(n, !m);
            return;
        }
        for (var r = 0; r < outputCount; ++r) {
            if (!isGrouped(r))
                continue;
            if (m_vb7p)
                outputZR4K.setAesoutMuteGroup(r, !m);
            else
                outputZR4K.setAnlgoutMuteGroup(r, !m);
        }
        if (m_vb7p)
            outputZR4K.setAesoutMuteGroup();
        else
            outputZR4K.setAnlgoutMuteGroup();
    }

    // Remembers every grouped strip's level at the press; the strips then
    // ignore the unit's fader reports until the release.
    function markGroupHeld(i, text) {
        federGroupMaster = i;
        outputModel.setProperty(i, "dB", groupText(text));
        for (var r = 0; r < outputCount; ++r) {
            if (!isGrouped(r))
                continue;
            strip(r).faderPressed = true;
            outputModel.setProperty(r, "dB", groupText(strip(r).text_dB));
        }
    }

    function shuttlePressed(i) {
        if (isGrouped(i)) {
            markGroupHeld(i, strip(i).text_dB);
        } else {
            federGroupMaster = -1;
            strip(i).faderPressed = true;
        }
    }

    function shuttleReleased() {
        for (var r = 0; r < outputCount; ++r)
            strip(r).faderPressed = false;
        federGroupMaster = -1;
    }

    // The master's level moved: every other follower keeps its offset from
    // the levels held at the press. `self` is left out (-1: nobody).
    function followMaster(i, text, skip) {
        if (i !== federGroupMaster)
            return;
        var delta = Math.round((groupLevel(text) - groupLevel(outputModel.get(i).dB)) * 10) / 10;
        for (var r = 0; r < outputCount; ++r) {
            if (r === skip || !isGrouped(r))
                continue;
            strip(r).faderdBChange(Number(outputModel.get(r).dB) + delta);
        }
    }

    function openSetting(n) {
        settingLoader.currentOutputNumber = n;
        settingLoader.active = true;
    }

    Connections {
        target: root.outputModel
        function onDataChanged() { root.groupRevision += 1; }
    }

    Repeater {
        id: strips
        model: root.outputModel
        OutputStrip {
            id: strip
            m_index: index
            m_num_of_ch: root.outputCount
            m_group: model.group === true
            onGroupButtonClicked: root.groupButtonClicked(index, enable, text_dB)
            onMuteClicked: root.muteClicked(index)
            onShuttlePressed: root.shuttlePressed(index)
            onShuttleReleased: root.shuttleReleased()
            onOpenSetting: root.openSetting(index)
            onText_dBChanged: {
                if (!textFocus)
                    root.followMaster(index, text_dB, index);
            }
            onTextFocusChanged: {
                if (!textFocus)
                    root.followMaster(index, text_dB, index);
            }
        }
    }

    Loader {
        id: settingLoader
        objectName: "outputSettingLoader"
        property int currentOutputNumber: 0
        active: false
        x: -93 * root.pt
        y: -70 * root.pt
        width: window_base.appWidth
        height: window_base.appHeight
        source: "../OutputSetting.qml"

        // The panel's source block shows the level of the mix feeding it.
        function meterOfRouting() {
            var routing = String(outputZR4K.anlgoutRouting[currentOutputNumber]);
            if (routing.indexOf("MIX") === 0) {
                var d = parseInt(routing.charAt(3), 10);
                if (d >= 1 && d <= 4)
                    mixZR4K.setMeterEnable(true, d - 1);
            }
        }
        onCurrentOutputNumberChanged: {
            if (status !== Loader.Ready)
                return;
            meterOfRouting();
            item.init();
        }
        onStatusChanged: {
            if (status === Loader.Ready)
                meterOfRouting();
        }
    }

    Connections {
        target: settingLoader.item
        ignoreUnknownSignals: true
        function onGroupButtonClicked(enable) {
            root.groupButtonClicked(settingLoader.currentOutputNumber, enable, settingLoader.item.text_dB);
        }
        function onMuteClicked() {
            root.muteClicked(settingLoader.currentOutputNumber);
        }
        function onShuttlePressed() {
            var n = settingLoader.currentOutputNumber;
            if (root.isGrouped(n))
                root.markGroupHeld(n, settingLoader.item.text_dB);
            else
                root.federGroupMaster = -1;
            settingLoader.item.faderPressed = true;
        }
        function onShuttleReleased() {
            for (var r = 0; r < root.outputCount; ++r)
                root.strip(r).faderPressed = false;
            settingLoader.item.faderPressed = false;
            root.federGroupMaster = -1;
        }
        function onText_dBChanged() {
            var panel = settingLoader.item;
            if (panel.faderCompFlag && !panel.textFocus)
                root.followMaster(settingLoader.currentOutputNumber, panel.text_dB, -1);
        }
        function onTextFocusChanged() {
            var panel = settingLoader.item;
            if (panel.faderCompFlag && !panel.textFocus)
                root.followMaster(settingLoader.currentOutputNumber, panel.text_dB, -1);
        }
    }

    Component.onDestruction: settingLoader.active = false
}
