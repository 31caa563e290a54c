import QtQuick 2.11
import QtTest 1.2

// Tabs of the top bar follow the unit's model designation and mixer mode;
// the page area shows the selected tab's page.
TestCase {
    id: tc
    name: "Tabs"
    when: windowShown

    readonly property var names: ["PRESET", "INPUT", "MIXER", "ROUTING", "OUTPUT", "SETTINGS", "VELDRA"]
    property var win: null
    property var mu: null
    property var ms: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        mu = findChild(win.contentItem, "mu");
        ms = findChild(win.contentItem, "ms");
        verify(mu !== null && ms !== null);
    }
    function cleanupTestCase() {
        win.destroy();
    }
    function init() {
        // No unit, nothing remembered.
        mu.unSelectedTab();
        mu.m_before_selected_tab = "";
        ms.clearMsloader();
        win.g_f_debugmode = false;
        // As when a unit's login session is ready: the browser has collapsed
        // and the top bar shows.
        findChild(win.contentItem, "huExpandButton").m_expand = false;
        mu.setVisible(true);
    }
    function ldrOf(tab) {
        return tab === "SETTINGS" ? "SETTING" : tab;
    }

    function unit(name, mode) {
        testSupport.report('DEVICE/NAME:"' + name + '"');
        testSupport.report("DEVICE/MIXERMODE:" + mode);
    }
    function shownTabs() {
        var shown = [];
        for (var i = 0; i < names.length; ++i)
            if (findChild(mu, "tab_" + names[i]).m_hyouji)
                shown.push(names[i]);
        return shown;
    }
    function selectedTabs() {
        var selected = [];
        for (var i = 0; i < names.length; ++i)
            if (findChild(mu, "tab_" + names[i]).m_selected)
                selected.push(names[i]);
        return selected;
    }

    function test_tabsByModelAndMode_data() {
        return [
            { tag: "KZ-7P direct", name: "KZ-7P", mode: "DIRECT",
              shown: ["PRESET", "INPUT", "SETTINGS"], tab: "INPUT", switchShown: true },
            { tag: "KZ-7P mixer", name: "KZ-7P/IN-E", mode: "MIXER",
              shown: ["PRESET", "INPUT", "MIXER", "ROUTING", "SETTINGS", "VELDRA"], tab: "INPUT", switchShown: true },
            { tag: "KZ-3P direct", name: "KZ-3P", mode: "DIRECT",
              shown: ["PRESET", "INPUT", "OUTPUT", "SETTINGS"], tab: "INPUT", switchShown: true },
            { tag: "KZ-3P mixer", name: "KZ-3P", mode: "MIXER",
              shown: names, tab: "INPUT", switchShown: true },
            { tag: "KX-7P direct", name: "KX-7P", mode: "DIRECT",
              shown: ["PRESET", "OUTPUT", "SETTINGS"], tab: "OUTPUT", switchShown: true },
            { tag: "KX-7P mixer", name: "KX-7P", mode: "MIXER",
              shown: ["PRESET", "MIXER", "ROUTING", "OUTPUT", "SETTINGS", "VELDRA"], tab: "OUTPUT", switchShown: true },
            { tag: "VB-7P direct", name: "VB-7P", mode: "DIRECT",
              shown: ["INPUT", "OUTPUT", "SETTINGS"], tab: "INPUT", switchShown: false },
            { tag: "VB-7P mixer", name: "VB-7P", mode: "MIXER",
              shown: ["INPUT", "OUTPUT", "SETTINGS"], tab: "INPUT", switchShown: false },
        ];
    }
    function test_tabsByModelAndMode(data) {
        unit(data.name, data.mode);
        mu.initMu();
        compare(shownTabs(), data.shown);
        compare(selectedTabs(), [data.tab]);
        compare(mu.m_tabtext, data.tab);
        compare(ms.msloader.m_ldr, data.tab);
        verify(ms.msloader.item !== null);
        compare(mu.m_mode.visible, data.switchShown);
    }

    function test_unknownDesignationChangesNothing() {
        unit("KZ-3P", "MIXER");
        mu.initMu();
        testSupport.report('DEVICE/NAME:"ZZ-9"');
        mu.initMu();
        compare(shownTabs(), names);
        compare(mu.m_tabtext, "INPUT");
        verify(mu.m_mode.visible);
    }

    function test_rememberedTab_data() {
        return [
            { tag: "remembered and shown", name: "KZ-3P", remembered: "SETTINGS", tab: "SETTINGS" },
            { tag: "remembered, now hidden", name: "KX-7P", remembered: "INPUT", tab: "OUTPUT" },
            { tag: "remembered DBG is none of the seven", name: "KZ-3P", remembered: "DBG", tab: "INPUT" },
        ];
    }
    function test_rememberedTab(data) {
        unit("KZ-3P", "MIXER");
        mu.initMu();
        mu.changeTab(data.remembered === "DBG" ? "INPUT" : data.remembered);
        mu.m_before_selected_tab = "";
        mu.unSelectedTab();
        if (data.remembered === "DBG")
            mu.m_before_selected_tab = "DBG";
        compare(mu.m_tabtext, "");
        compare(selectedTabs(), []);
        unit(data.name, "MIXER");
        mu.initMu();
        compare(mu.m_tabtext, data.tab);
        compare(ms.msloader.m_ldr, ldrOf(data.tab));
    }

    function test_modeChangeReselects_data() {
        return [
            { tag: "nothing remembered", remembered: "", tab: "INPUT" },
            { tag: "remembered tab shown in DIRECT", remembered: "PRESET", tab: "PRESET" },
            { tag: "remembered tab hidden in DIRECT", remembered: "ROUTING", tab: "INPUT" },
        ];
    }
    function test_modeChangeReselects(data) {
        unit("KZ-3P", "MIXER");
        mu.initMu();
        mu.m_before_selected_tab = data.remembered;
        mu.changeTab("MIXER");
        compare(ms.msloader.m_ldr, "MIXER");
        // The unit reports the other mode: the tabs and the page follow.
        testSupport.report("DEVICE/MIXERMODE:DIRECT");
        compare(shownTabs(), ["PRESET", "INPUT", "OUTPUT", "SETTINGS"]);
        compare(mu.m_tabtext, data.tab);
        compare(ms.msloader.m_ldr, data.tab);
    }

    function test_debugTab() {
        unit("KZ-3P", "MIXER");
        mu.initMu();
        var dbg = findChild(mu, "tab_DBG");
        verify(!findChild(dbg, "plate").visible);
        mouseClick(dbg, dbg.width / 2 + 5, dbg.height / 2);
        compare(mu.m_tabtext, "INPUT");
        win.g_f_debugmode = true;
        verify(findChild(dbg, "plate").visible);
        mouseClick(dbg, dbg.width / 2 + 5, dbg.height / 2);
        compare(mu.m_tabtext, "DBG");
        compare(ms.msloader.m_ldr, "DGB");
        verify(findChild(ms, "msDbg") !== null);
    }

    function test_clickOnTabLoadsItsPage_data() {
        return [
            { tag: "PRESET", ldr: "PRESET" },
            { tag: "SETTINGS", ldr: "SETTING" },
            { tag: "VELDRA", ldr: "VELDRA" },
            { tag: "ROUTING", ldr: "ROUTING" },
        ];
    }
    function test_clickOnTabLoadsItsPage(data) {
        unit("KZ-3P", "MIXER");
        mu.initMu();
        var before = ms.msloader;
        var tab = findChild(mu, "tab_" + data.tag);
        mouseClick(tab, tab.width / 2 + 5, tab.height / 2);
        compare(mu.m_tabtext, data.tag);
        compare(ms.msloader.m_ldr, data.ldr);
        verify(ms.msloader.active);
        verify(!before.active, "the previous page is gone");
        compare(selectedTabs(), [data.tag]);
    }

    function test_hiddenTabTakesNoClick() {
        unit("KZ-7P", "DIRECT");
        mu.initMu();
        var mixer = findChild(mu, "tab_MIXER");
        mouseClick(mixer, mixer.width / 2 + 5, mixer.height / 2);
        compare(mu.m_tabtext, "INPUT");
    }

    function test_knobReturnsWhenTheModeDoesNotChange() {
        unit("KZ-3P", "MIXER");
        mu.initMu();
        var track = findChild(mu, "muModeTrack");
        var knob = findChild(mu, "muModeKnob");
        compare(knob.x, 33 * win.ptSize);
        // A short drag glides back to the MIXER end.
        mousePress(track, knob.x + 24, 14);
        for (var i = 1; i <= 5; ++i)
            mouseMove(track, knob.x + 24 - 3, 14);
        mouseRelease(track, knob.x + 24, 14);
        tryCompare(knob, "x", 33 * win.ptSize);
        // Dragged to the DIRECT end, the knob waits there for the unit's
        // answer; without a session nothing answers, and the end of the busy
        // phase brings it back to the mode the unit still reports.
        mousePress(track, knob.x + 24, 14);
        for (i = 1; i <= 10; ++i)
            mouseMove(track, knob.x + 24 - 4 * i, 14);
        mouseRelease(track, 10, 14);
        compare(knob.x, 4 * win.ptSize);
        verify(systemZR4K.mixermode);
        udpkz.toUiInform("KZNOTICE_CB_UIHIDEBUSY", "MIXERMODECHANGE");
        compare(knob.x, 33 * win.ptSize);
        // A mode report puts it at the reported end as well.
        testSupport.report("DEVICE/MIXERMODE:DIRECT");
        compare(knob.x, 4 * win.ptSize);
        testSupport.report("DEVICE/MIXERMODE:MIXER");
        compare(knob.x, 33 * win.ptSize);
    }
}
