import QtQuick 2.11
import QtTest 1.2

// The mix detail panel against a logged-in demo KZ-7P (4 analog and 4
// Dante inputs): source lists without the panel's own mix, option lists and
// what they send, the two graphs, the sliders, the mix arrows, name, fader
// and mute.
TestCase {
    id: tc
    name: "MixPanel"
    when: windowShown

    readonly property int loginTimeout: 60000
    property var win: null
    property var mu: null
    property var ms: null
    property var list: null

    function entry(ip) {
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_ipaddr === ip)
                return all[i];
        return null;
    }
    function allIdle() {
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_f_tcpinitializing || all[i].m_f_tcpclosing)
                return false;
        return all.length === 7;
    }

    function test_0_documentsCompile_data() {
        return [ { tag: "MixerSetting", url: "qrc:/MixerSetting.qml" },
                 { tag: "MixerSettingSlider", url: "qrc:/MixerSettingSlider.qml" },
                 { tag: "MixerDuckingGraph", url: "qrc:/MixerDuckingGraph.qml" },
                 { tag: "MixerAncGraph", url: "qrc:/MixerAncGraph.qml" } ];
    }
    function test_0_documentsCompile(data) {
        var c = Qt.createComponent(data.url);
        compare(c.status, Component.Ready, c.errorString());
    }
    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        mu = findChild(win.contentItem, "mu");
        ms = findChild(win.contentItem, "ms");
        list = findChild(win.contentItem, "udpListView");
        var hu = findChild(win.contentItem, "hu");
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem2"));
        tryCompare(list, "count", 7);
        tryVerify(allIdle, loginTimeout, "every demo unit test-logged-in");
        mouseClick(findChild(entry("127.0.0.1"), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === "127.0.0.1"; }, loginTimeout);
        tryVerify(function () { return !findChild(win.contentItem, "workinkScreenLoader").active; }, loginTimeout);
        verify(win.g_f_kz7p);
        verify(win.g_f_mixermode);
    }
    function cleanupTestCase() {
        win.destroy();
    }

    property var loader: null
    function panel() {
        return findChild(win.contentItem, "mixerSetting");
    }
    function open(mix) {
        loader = findChild(win.contentItem, "mixSettingLoader");
        loader.active = false;
        loader.currentMixNumber = mix;
        loader.active = true;
        tryVerify(function () { return panel() !== null; }, 2000, "the panel loaded");
    }
    function cleanup() {
        win.clearAllWorking();
    }
    function item(name) {
        return findChild(panel(), name);
    }
    function waitModel(list, mix, text) {
        tryVerify(function () { return String(mixZR4K[list][mix]) === text; }, 5000, list + " reported " + text);
    }

    function test_sourceListSkipsTheOwnMix() {
        open(1);
        var sel = item("duckingSource");
        compare(sel.count, 11);
        compare(panel().sourceList[0].label, "ANALOG IN 1");
        compare(panel().sourceList[4].label, "DANTE IN 1");
        compare(panel().sourceList[8].label, "MIX 1");
        compare(panel().sourceList[9].label, "MIX 3");
        compare(panel().sourceList[10].label, "MIX 4");
        compare(panel().sourceList[9].name, mixZR4K.mixName[2]);
        sel.activated(9);
        waitModel("mixDuckingSrc", 1, "MIX3");
        compare(sel.currentIndex, 9);
        mixZR4K.setMixDuckingSrc(1, "MIX4");
        waitModel("mixDuckingSrc", 1, "MIX4");
        compare(sel.currentIndex, 10);
        compare(findChild(sel, "sourceLabel").text, "MIX 4");
        mixZR4K.setMixDuckingSrc(1, "DANTE2");
        waitModel("mixDuckingSrc", 1, "DANTE2");
        compare(sel.currentIndex, 5);
        // A source the list does not hold selects the first entry.
        mixZR4K.setMixDuckingSrc(1, "DANTE9");
        waitModel("mixDuckingSrc", 1, "DANTE9");
        compare(sel.currentIndex, 0);
        item("ancSource").activated(2);
        waitModel("mixAncSrc", 1, "INPUT3");
        compare(item("ancSource").currentIndex, 2);
        mixZR4K.setMixDuckingSrc(1, "INPUT1");
        mixZR4K.setMixAncSrc(1, "INPUT1");
        waitModel("mixAncSrc", 1, "INPUT1");
    }

    function test_duckingOptionsAndGraph() {
        open(2);
        var att = item("duckingAttenuate");
        var graph = item("duckingGraph");
        att.activated(6);
        waitModel("mixDuckingAttenuate", 2, "-INF");
        compare(att.currentIndex, 6);
        compare(att.displayText, "-inf. dB");
        compare(graph.yDucking, graph.height);
        att.activated(0);
        waitModel("mixDuckingAttenuate", 2, "-3");
        compare(graph.yDucking, graph.height * 3 / 40);
        var rel = item("duckingRelease");
        mixZR4K.setMixDuckingRelease(2, "2.5");
        waitModel("mixDuckingRelease", 2, "2.5");
        compare(rel.currentIndex, 5);
        fuzzyCompare(graph.xReleaseEnd, graph.width * 0.66, 0.001);
        rel.activated(0);
        waitModel("mixDuckingRelease", 2, "0.1");
        compare(rel.currentIndex, 0);
        var thr = item("duckingThreshold");
        mixZR4K.setMixDuckingThreshold(2, "-18");
        waitModel("mixDuckingThreshold", 2, "-18");
        compare(thr.currentIndex, 2);
        mixZR4K.setMixDuckingThreshold(2, "-7");
        waitModel("mixDuckingThreshold", 2, "-7");
        compare(thr.currentIndex, 4, "an unknown text shows the last entry");
        thr.activated(0);
        waitModel("mixDuckingThreshold", 2, "-30");
        var sw = item("duckingSwitch");
        var was = sw.on;
        mouseClick(sw);
        tryCompare(sw, "on", !was);
        mouseClick(sw);
        tryCompare(sw, "on", was);
    }

    function test_ancOptions_data() {
        return [
            { tag: "min gain entry 12", sel: "ancMinGain", list: "mixAncGainMin", index: 12, text: "-12", shown: "-12 dB" },
            { tag: "min gain entry 0", sel: "ancMinGain", list: "mixAncGainMin", index: 0, text: "0", shown: "0 dB" },
            { tag: "max gain entry 20", sel: "ancMaxGain", list: "mixAncGainMax", index: 20, text: "20", shown: "20 dB" },
            { tag: "ratio entry 0", sel: "ancRatio", list: "mixAncRatio", index: 0, text: "0.5", shown: "0.5:1" },
            { tag: "ratio entry 15", sel: "ancRatio", list: "mixAncRatio", index: 15, text: "2", shown: "2:1" },
        ];
    }
    function test_ancOptions(data) {
        open(0);
        var sel = item(data.sel);
        sel.activated(data.index);
        waitModel(data.list, 0, data.text);
        compare(sel.currentIndex, data.index);
        compare(sel.displayText, data.shown);
    }

    function test_ratioReportedAsOnePointZero() {
        open(0);
        mixZR4K.setMixAncRatio(0, "1.0");
        waitModel("mixAncRatio", 0, "1.0");
        compare(item("ancRatio").currentIndex, 5);
        compare(item("ancRatio").displayText, "1:1");
    }

    function test_ancCurve() {
        open(3);
        mixZR4K.setMixAncGainMax(3, "10");
        mixZR4K.setMixAncGainMin(3, "-10");
        mixZR4K.setMixAncRatio(3, "1");
        waitModel("mixAncRatio", 3, "1");
        waitModel("mixAncGainMin", 3, "-10");
        var g = item("ancGraph");
        fuzzyCompare(g.x1, g.width * 33 / 86, 0.001);
        fuzzyCompare(g.x2, g.width * 53 / 86, 0.001);
        fuzzyCompare(g.yMin, g.height * 30 / 40, 0.001);
        fuzzyCompare(g.yMax, g.height * 10 / 40, 0.001);
    }

    function test_sliders() {
        open(0);
        var gap = item("ancGapTimeSlider");
        gap.value = 2.5;
        waitModel("mixAncGapTime", 0, "2.5");
        var field = findChild(gap, "sliderField");
        field.forceActiveFocus();
        field.text = "10";
        keyClick(Qt.Key_Return);
        waitModel("mixAncGapTime", 0, "10");
        compare(gap.value, 10);
        // An entry the field holds unfinished sends nothing.
        var thr = item("ancThresholdSlider");
        var before = String(mixZR4K.mixAncThreshold[0]);
        field = findChild(thr, "sliderField");
        field.forceActiveFocus();
        field.text = "-";
        keyClick(Qt.Key_Return);
        wait(300);
        compare(String(mixZR4K.mixAncThreshold[0]), before);
        // The step buttons move one step.
        var time = item("ancTimeSlider");
        time.value = 5;
        waitModel("mixAncTime", 0, "5");
        mouseClick(findChild(time, "sliderUp"));
        waitModel("mixAncTime", 0, "6");
        mouseClick(findChild(time, "sliderDown"));
        waitModel("mixAncTime", 0, "5");
    }

    function test_heldSliderIgnoresReports() {
        open(0);
        var time = item("ancTimeSlider");
        time.value = 10;
        waitModel("mixAncTime", 0, "10");
        var control = findChild(time, "sliderControl");
        var handleX = control.leftPadding + control.visualPosition * (control.availableWidth) ;
        mousePress(control, handleX + 4, control.height / 2);
        verify(time.pressed);
        mixZR4K.setMixAncTime(0, "30");
        waitModel("mixAncTime", 0, "30");
        verify(time.value !== 30, "the held slider stays where the user holds it");
        mouseRelease(control, handleX + 4, control.height / 2);
        mixZR4K.setMixAncTime(0, "12");
        waitModel("mixAncTime", 0, "12");
        compare(time.value, 12);
    }

    function test_mixArrowsWrapAndLeaveThePageAlone() {
        mu.changeTab("MIXER");
        var page = findChild(ms, "msMixer");
        findChild(page, "mixMaster").currentMix = 0;
        mouseClick(findChild(findChild(page, "mixMaster"), "mixSummaryArea"));
        tryVerify(function () { return panel() !== null; });
        compare(item("mixNumber").text, "1");
        mouseClick(item("previousMix"));
        compare(loader.currentMixNumber, 3);
        compare(item("mixNumber").text, "4");
        mouseClick(item("nextMix"));
        compare(item("mixNumber").text, "1");
        mouseClick(item("nextMix"));
        compare(item("mixNumber").text, "2");
        mouseClick(item("closeArea"));
        verify(!loader.active);
        compare(findChild(page, "mixMaster").currentMix, 0);
        mu.changeTab("INPUT");
    }

    function test_mixChangeLoadsTheNewMix() {
        mixZR4K.setMixFader(0, "-5.0");
        mixZR4K.setMixFader(1, "-15.0");
        mixZR4K.setMixAncTime(1, "20");
        waitModel("mixAncTime", 1, "20");
        waitModel("mixFader", 1, "-15.0");
        open(0);
        compare(item("mixPanelFader").text_dB, "-5.0");
        mouseClick(item("nextMix"));
        compare(item("mixPanelFader").text_dB, "-15.0");
        compare(item("ancTimeSlider").value, 20);
        mixZR4K.setMixFader(0, "0.0");
        mixZR4K.setMixFader(1, "0.0");
        waitModel("mixFader", 1, "0.0");
    }

    function test_nameFaderAndMute() {
        open(3);
        var field = item("mixNameField");
        field.forceActiveFocus();
        field.text = "Monitors";
        keyClick(Qt.Key_Return);
        waitModel("mixName", 3, "Monitors");
        compare(field.text, "Monitors");
        verify(!item("mixNamePlaceholder").visible);
        mixZR4K.setMixName(3, "");
        waitModel("mixName", 3, "");
        verify(item("mixNamePlaceholder").visible);
        compare(item("mixNamePlaceholder").text, "Enter MIX 4 name");
        mixZR4K.setMixName(3, "Mix4");

        var fader = item("mixPanelFader");
        fader.set_dB = -8;
        waitModel("mixFader", 3, "-8.0");
        mixZR4K.setMixFader(3, "-1.0");
        tryCompare(fader, "text_dB", "-1.0");
        var was = mixZR4K.mixMute[3] === true;
        mouseClick(item("mixPanelMuteArea"));
        tryVerify(function () { return mixZR4K.mixMute[3] === !was; });
        mouseClick(item("mixPanelMuteArea"));
        tryVerify(function () { return mixZR4K.mixMute[3] === was; });
        mixZR4K.setMixFader(3, "0.0");
    }
}
