import QtQuick 2.11
import QtTest 1.2

// The MIXER page against a logged-in demo KZ-7P: send strips and master
// section show the unit's values, controls send through the mix-bus model
// and the unit's reports come back into the page; mute groups, group joins,
// the summary and the saved mix selection.
TestCase {
    id: tc
    name: "MixerPage"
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
        return [ { tag: "MsMixer", url: "qrc:/kzqml/MsMixer.qml" }, { tag: "MixSendStrip", url: "qrc:/kzqml/MixSendStrip.qml" },
                 { tag: "MixMaster", url: "qrc:/kzqml/MixMaster.qml" }, { tag: "MixMeter", url: "qrc:/kzqml/MixMeter.qml" },
                 { tag: "MsRouting", url: "qrc:/kzqml/MsRouting.qml" } ];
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

    function page() {
        return findChild(ms, "msMixer");
    }
    function strip(i) {
        return findChild(page(), "sendStrip" + i);
    }
    function master() {
        return findChild(page(), "mixMaster");
    }
    function showMixer(mix) {
        mu.changeTab("MIXER");
        tryVerify(function () { return page() !== null; }, 2000, "the MIXER page loaded");
        master().currentMix = mix;
    }
    function init() {
        win.clearGroup();
        win.clearAllWorking();
        showMixer(0);
    }
    function cleanup() {
        win.clearGroup();
        mu.changeTab("INPUT");
    }

    // Lines written to the unit from here on.
    property int logMark: 0
    function markLog() {
        logMark += 1;
        rwlog.enq("MIXERTEST MARK " + logMark);
    }
    function sentSince() {
        rwlog.logToUI(false);
        var text = String(rwlog.logStr);
        var at = text.lastIndexOf("MIXERTEST MARK " + logMark);
        var lines = text.substring(at).split("\n");
        var sent = [];
        for (var i = 0; i < lines.length; ++i) {
            var k = lines[i].indexOf("sendData ");
            if (k >= 0)
                sent.push(lines[i].substring(k + 9));
        }
        return sent.join("\n");
    }

    // The fader text of a level as the unit reports it.
    function shown(text) {
        return String(text).toUpperCase().indexOf("-INF") === 0 ? "-inf." : Number(text).toFixed(1);
    }
    function sendName(i) {
        return i < 4 ? "Anlgin" + (i + 1) : "Dantein" + (i - 3);
    }

    function test_stripsShowTheUnitsInputs() {
        for (var i = 0; i < 8; ++i) {
            var s = strip(i);
            verify(findChild(s, "stripContent").visible, "strip " + i);
            compare(findChild(s, "stripName").text,
                    i < 4 ? inputZR4K.anlginName[i] : inputZR4K.danteinName[i - 4]);
            compare(s.text_dB, shown(mixZR4K["mix" + sendName(i) + "Fader"][0]));
        }
        // A unit with two analog inputs leaves the third and fourth strips
        // empty; the Dante strips stay.
        testSupport.analogCounts(2, systemZR4K.outanlg);
        verify(findChild(strip(1), "stripContent").visible);
        verify(!findChild(strip(2), "stripContent").visible);
        verify(!findChild(strip(3), "stripContent").visible);
        verify(findChild(strip(4), "stripContent").visible);
        testSupport.analogCounts(4, systemZR4K.outanlg);
        verify(findChild(strip(3), "stripContent").visible);
    }

    // Each shown strip has its own pentagon header over the strip's width:
    // analog inputs blue, Dante inputs grey; a strip the unit does not have
    // shows none.
    function near(a, b) {
        return Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01
            && Math.abs(a.a - b.a) < 0.01;
    }
    function test_stripHeaders() {
        var penta = Qt.createComponent("qrc:/kzqml/MixPenta.qml");
        compare(penta.status, Component.Ready, penta.errorString());
        var plain = penta.createObject(tc);
        compare(plain.m_html5_color, "rgb(56,56,115)");
        plain.destroy();

        var blue = Qt.rgba(56 / 255, 56 / 255, 115 / 255, 1);
        var grey = Qt.rgba(49 / 255, 49 / 255, 49 / 255, 1);
        var pt = win.ptSize;
        for (var i = 0; i < 8; ++i) {
            var header = findChild(strip(i), "stripHeader");
            verify(header !== null, "strip " + i);
            compare(header.m_html5_color, i < 4 ? "rgb(56,56,115)" : "rgb(49,49,49)");
            compare(header.width, findChild(strip(i), "stripContent").width);
            compare(header.height, 63 * pt);
            var topLeft = header.mapToItem(strip(i), 0, 0);
            compare([topLeft.x, topLeft.y], [4 * pt, 0]);
            // What the header has painted: filled down to the slanted edges,
            // the corners under them left open.
            tryVerify(function () { return header.available; }, 5000, "strip " + i + " ready to paint");
            var ctx = header.getContext("2d");
            var at = function (x, y) {
                var d = ctx.getImageData(x * pt, y * pt, 1, 1).data;
                return Qt.rgba(d[0] / 255, d[1] / 255, d[2] / 255, d[3] / 255);
            };
            var fill = i < 4 ? blue : grey;
            tryVerify(function () { return near(at(2, 2), fill); }, 5000, "strip " + i + " filled");
            verify(near(at(88, 44), fill), "strip " + i + " filled to the side");
            verify(near(at(45, 61), fill), "strip " + i + " point");
            verify(!near(at(2, 60), fill), "strip " + i + " lower corner open");
            verify(!near(at(88, 60), fill), "strip " + i + " other lower corner open");
        }
        var headerShown = function (i) {
            var header = findChild(strip(i), "stripHeader");
            return header !== null && header.visible;
        };
        testSupport.analogCounts(2, systemZR4K.outanlg);
        verify(headerShown(1));
        verify(!headerShown(2));
        verify(!headerShown(3));
        verify(headerShown(4));
        testSupport.analogCounts(4, systemZR4K.outanlg);
        tryVerify(function () { return headerShown(3); });
    }

    function test_sendFaderRoundTrip_data() {
        return [
            { tag: "analog 1 in mix 1", strip: 0, mix: 0, level: -6.5, text: "-6.5" },
            { tag: "analog 4 in mix 3", strip: 3, mix: 2, level: 3, text: "3.0" },
            { tag: "Dante 2 in mix 2", strip: 5, mix: 1, level: -20, text: "-20.0" },
            { tag: "Dante 4 at minus infinity", strip: 7, mix: 3, level: -120, text: "-INF" },
        ];
    }
    function test_sendFaderRoundTrip(data) {
        showMixer(data.mix);
        var s = strip(data.strip);
        markLog();
        s.faderdBChange(data.level);
        tryVerify(function () {
            return String(mixZR4K["mix" + sendName(data.strip) + "Fader"][data.mix]).toUpperCase()
                === data.text.toUpperCase();
        }, 5000, "the unit reported the new send level");
        var path = "MIX/" + (data.mix + 1) + "/" + sendName(data.strip).replace(/[0-9]/, "").toUpperCase()
                + "/" + sendName(data.strip).replace(/[^0-9]/g, "") + "/FADER:" + data.text;
        verify(sentSince().indexOf(path) >= 0, path);
        // Back to 0 dB for the other tests.
        s.faderdBChange(0);
        tryVerify(function () { return Number(mixZR4K["mix" + sendName(data.strip) + "Fader"][data.mix]) === 0; });
    }

    function test_reportsOnlyMoveTheShownMixUnlessHeld() {
        var s = strip(0);
        s.faderdBChange(0);
        tryCompare(mixZR4K.mixAnlgin1Fader, 0, "0.0");
        // A report for another mix leaves the shown fader.
        mixZR4K.setMixAnlgin1Fader(2, "-12.0");
        tryCompare(mixZR4K.mixAnlgin1Fader, 2, "-12.0");
        compare(s.text_dB, "0.0");
        // One for the shown mix moves it ...
        mixZR4K.setMixAnlgin1Fader(0, "-3.0");
        tryCompare(s, "text_dB", "-3.0");
        // ... unless the fader is held.
        s.faderPressed = true;
        mixZR4K.setMixAnlgin1Fader(0, "-9.0");
        tryCompare(mixZR4K.mixAnlgin1Fader, 0, "-9.0");
        compare(s.text_dB, "-3.0");
        s.faderPressed = false;
        // Selecting the other mix loads its level.
        master().currentMix = 2;
        compare(s.text_dB, "-12.0");
        mixZR4K.setMixAnlgin1Fader(2, "0.0");
        mixZR4K.setMixAnlgin1Fader(0, "0.0");
        tryCompare(mixZR4K.mixAnlgin1Fader, 0, "0.0");
    }

    function setSendMute(mix, i, b) {
        mixZR4K["setMix" + sendName(i) + "Mute"](mix, b);
        tryVerify(function () { return mixZR4K["mix" + sendName(i) + "Mute"][mix] === b; });
    }

    function test_muteOfAStripAndOfAGroup() {
        showMixer(1);
        setSendMute(1, 0, true);
        setSendMute(1, 1, true);
        setSendMute(1, 5, false);
        // An ungrouped strip toggles its own send.
        mouseClick(findChild(strip(5), "sendMute"));
        tryVerify(function () { return mixZR4K.mixDantein2Mute[1] === true; });
        verify(findChild(strip(5), "sendMute").m_f_mute);
        setSendMute(1, 5, false);
        // Grouped and muted strips 0 and 1: a click on strip 1 unmutes both,
        // in strip order, and then flushes the group.
        page().onStripGroup(0, true);
        page().onStripGroup(1, true);
        markLog();
        mouseClick(findChild(strip(1), "sendMute"));
        tryVerify(function () { return !mixZR4K.mixAnlgin1Mute[1] && !mixZR4K.mixAnlgin2Mute[1]; });
        var sent = sentSince();
        var a = sent.indexOf("MIX/2/ANLGIN/1/MUTE:OFF"), b = sent.indexOf("MIX/2/ANLGIN/2/MUTE:OFF");
        verify(a >= 0 && b > a, sent);
        verify(mixZR4K.mixDantein2Mute[1] === false, "an ungrouped strip keeps its mute");
    }

    function test_joiningAGroupTakesItsMute() {
        showMixer(1);
        setSendMute(1, 0, true);
        setSendMute(1, 1, false);
        mouseClick(findChild(strip(0), "sendGroup"));
        verify(win.mixerModel2.get(0).group);
        compare(mixZR4K.mixAnlgin2Mute[1], false, "nobody else grouped: nothing sent");
        mouseClick(findChild(strip(1), "sendGroup"));
        verify(findChild(strip(1), "sendGroup").m_enable);
        tryVerify(function () { return mixZR4K.mixAnlgin2Mute[1] === true; }, 5000,
                  "strip 2 took the group's mute");
        setSendMute(1, 0, false);
        setSendMute(1, 1, false);
    }

    function test_groupsBelongToTheirMix() {
        showMixer(1);
        mouseClick(findChild(strip(0), "sendGroup"));
        mouseClick(findChild(strip(5), "sendGroup"));
        verify(win.mixerModel2.get(0).group && win.mixerModel2.get(5).group);
        master().currentMix = 0;
        for (var i = 0; i < 8; ++i) {
            verify(!win.mixerModel1.get(i).group);
            verify(!findChild(strip(i), "sendGroup").m_enable, "strip " + i + " in mix 1");
        }
        master().currentMix = 1;
        verify(findChild(strip(0), "sendGroup").m_enable);
        verify(findChild(strip(5), "sendGroup").m_enable);
    }

    function test_groupFadersFollowTheMaster() {
        showMixer(0);
        strip(0).faderdBChange(-10);
        strip(2).faderdBChange(-20);
        page().onStripGroup(0, true);
        page().onStripGroup(2, true);
        strip(0).shuttlePressed();
        verify(strip(2).faderPressed);
        strip(0).faderdBChange(-4);
        compare(strip(2).text_dB, "-14.0");
        strip(0).shuttleReleased();
        verify(!strip(2).faderPressed);
        compare(page().federGroupMaster, -1);
        tryCompare(mixZR4K.mixAnlgin3Fader, 0, "-14.0");
        strip(0).faderdBChange(0);
        strip(2).faderdBChange(0);
        tryCompare(mixZR4K.mixAnlgin3Fader, 0, "0.0");
    }

    function test_sendMeterLevel() {
        var s = strip(0);
        setSendMute(0, 0, false);
        s.faderdBChange(-6);
        compare(s.sendLevel, s.sourceLevel - 6);
        tryCompare(mixZR4K.mixAnlgin1Fader, 0, "-6.0");
        s.faderdBChange(-120);
        compare(s.sendLevel, -99.9);
        tryCompare(mixZR4K.mixAnlgin1Fader, 0, "-INF");
        s.faderdBChange(0);
        tryCompare(mixZR4K.mixAnlgin1Fader, 0, "0.0");
        setSendMute(0, 0, true);
        compare(s.sendLevel, -99.9);
        setSendMute(0, 0, false);
        compare(s.sendLevel, s.sourceLevel);
    }

    function test_summaryShowsTheSources_data() {
        return [
            { tag: "analog input", src: "INPUT2", text: "ANALOG IN 2", name: function () { return inputZR4K.anlginName[1]; } },
            { tag: "mix", src: "MIX3", text: "MIX 3", name: function () { return mixZR4K.mixName[2]; } },
            { tag: "Dante input", src: "DANTE4", text: "DANTE 4", name: function () { return inputZR4K.danteinName[3]; } },
        ];
    }
    function test_summaryShowsTheSources(data) {
        showMixer(2);
        mixZR4K.setMixDuckingSrc(2, data.src);
        mixZR4K.setMixAncSrc(2, data.src);
        tryCompare(findChild(master(), "duckingSrcText"), "text", data.text);
        tryCompare(findChild(master(), "ancSrcText"), "text", data.text);
        compare(findChild(master(), "duckingNameText").text, data.name());
        compare(findChild(master(), "ancNameText").text, data.name());
        mixZR4K.setMixDuckingSrc(2, "INPUT1");
        mixZR4K.setMixAncSrc(2, "INPUT1");
        tryCompare(findChild(master(), "duckingSrcText"), "text", "ANALOG IN 1");
    }

    function test_summaryHeadingsFollowTheEnables() {
        showMixer(3);
        mixZR4K.setMixDuckingEnable(3, true);
        tryCompare(findChild(master(), "duckingHeading"), "color", "#00cdff");
        compare(String(findChild(master(), "ancHeading").color), mixZR4K.mixAncEnable[3] ? "#00cdff" : "#b3b3b3");
        mixZR4K.setMixDuckingEnable(3, false);
        tryCompare(findChild(master(), "duckingHeading"), "color", "#b3b3b3");
    }

    function test_kx7pReplacesAnAnalogSource() {
        showMixer(1);
        testSupport.report('DEVICE/NAME:"KX-7P"');
        verify(win.g_f_kx7p);
        mixZR4K.setMixDuckingSrc(1, "INPUT2");
        tryCompare(mixZR4K.mixDuckingSrc, 1, "DANTE1", 5000);
        tryCompare(findChild(master(), "duckingSrcText"), "text", "DANTE 1");
        testSupport.report('DEVICE/NAME:"KZ-7P"');
        verify(win.g_f_kz7p);
        mixZR4K.setMixDuckingSrc(1, "INPUT1");
        tryCompare(mixZR4K.mixDuckingSrc, 1, "INPUT1");
    }

    function test_masterFaderAndMute() {
        showMixer(2);
        var fader = master().m_fader;
        fader.set_dB = -7.5;
        tryCompare(mixZR4K.mixFader, 2, "-7.5");
        mixZR4K.setMixFader(2, "-2.0");
        tryCompare(fader, "text_dB", "-2.0");
        master().currentMix = 0;
        compare(fader.text_dB, shown(mixZR4K.mixFader[0]));
        var was = mixZR4K.mixMute[0];
        mouseClick(findChild(master(), "masterMute"));
        tryCompare(mixZR4K.mixMute, 0, !was);
        mouseClick(findChild(master(), "masterMute"));
        tryCompare(mixZR4K.mixMute, 0, was);
        mixZR4K.setMixFader(2, "0.0");
    }

    function test_tabsSelectAndTheSelectionOutlivesThePage() {
        mouseClick(findChild(master(), "mixTab2"));
        compare(master().currentMix, 2);
        compare(page().master_currentMix, 2);
        verify(findChild(master(), "mixTab2").m_selected);
        compare(findChild(findChild(master(), "mixTab1"), "mixTabName").text, mixZR4K.mixName[1]);
        mu.changeTab("INPUT");
        mu.changeTab("MIXER");
        tryVerify(function () { return page() !== null; });
        compare(master().currentMix, 2);
        compare(win.g_mixer_selected_index_saved, 2);
    }

    function test_summaryOpensTheMixPanel() {
        showMixer(3);
        var loader = findChild(win.contentItem, "mixSettingLoader");
        mouseClick(findChild(master(), "mixSummaryArea"));
        verify(loader.active);
        compare(loader.currentMixNumber, 3);
        win.clearAllWorking();
        verify(!loader.active);
    }

    function test_danteStripHeaderRenames() {
        var dialog = findChild(win.contentItem, "textInputScreenLoader");
        mouseClick(findChild(strip(1), "stripHeaderArea"));
        verify(!dialog.active, "analog strips are renamed elsewhere");
        mouseClick(findChild(strip(6), "stripHeaderArea"));
        verify(dialog.active);
        compare(dialog.m_text, "Change Dante Input 3 Name:");
        compare(dialog.m_data, inputZR4K.danteinName[2]);
        var field = findChild(win.contentItem, "textInputField");
        field.text = "Stage Left";
        mouseClick(findChild(win.contentItem, "textInputOk"));
        tryCompare(inputZR4K.danteinName, 2, "Stage Left");
        compare(findChild(strip(6), "stripName").text, "Stage Left");
    }
}
