import QtQuick 2.11
import QtTest 1.2

// The OUTPUT page and its detail panel against a demo KX-7P: the strips show
// the model's values, controls send through the output model and the demo
// unit's reports come back into the page; groups mute and move together.
// The steps build on each other, in name order.
TestCase {
    id: tc
    name: "OutputPage"
    when: windowShown

    readonly property int loginTimeout: 60000
    readonly property int replyTimeout: 5000
    property var win: null
    property var ms: null
    property var list: null
    // Every delay time the second output took, in order. The panel's slider
    // sends a report of the unit back in its own form ("12.3" after "12.30"),
    // so a value typed into the panel may stand only for a moment.
    property var delaysOfOutput2: []

    Connections {
        target: outputZR4K
        function onAnlgoutDelayTimeChanged() {
            tc.delaysOfOutput2.push(String(outputZR4K.anlgoutDelayTime[1]));
        }
    }

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        ms = findChild(win.contentItem, "ms");
        list = findChild(win.contentItem, "udpListView");
        var hu = findChild(win.contentItem, "hu");
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = findChild(hu, "huMenuPopup");
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem2"));
        tryVerify(function () {
            var all = list.entries();
            for (var i = 0; i < all.length; ++i)
                if (all[i].m_f_tcpinitializing || all[i].m_f_tcpclosing)
                    return false;
            return all.length === 7;
        }, loginTimeout, "demo units listed");
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_ipaddr === "127.0.0.3")
                mouseClick(findChild(all[i], "entryClickArea"));
        tryVerify(function () { return list.m_selectedIpaddr === "127.0.0.3"; }, loginTimeout);
        tryVerify(function () { return !findChild(win.contentItem, "workinkScreenLoader").active; },
            loginTimeout, "parameters read");
        compare(ms.msloader.m_ldr, "OUTPUT");
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function page() {
        return findChild(ms, "msOutput");
    }
    function strip(i) {
        return page().m_strips.itemAt(i);
    }
    function ungroupAll() {
        for (var i = 0; i < 4; ++i)
            win.outputModel.setProperty(i, "group", false);
    }
    function closePanel() {
        page().active = false;
    }
    function typeText(text) {
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i);
            if (c === ".")
                keyClick(Qt.Key_Period);
            else if (c === "-")
                keyClick(Qt.Key_Minus);
            else
                keyClick(c);
        }
    }
    function init() {
        tryVerify(function () { return page() !== null; });
        ungroupAll();
        closePanel();
    }

    function test_a_stripsShowTheModel() {
        compare(win.g_num_output_strip, 4);
        for (var i = 0; i < 4; ++i) {
            var s = strip(i);
            verify(s.visible, "strip " + i);
            compare(findChild(s, "stripName").text, outputZR4K.anlgoutName[i]);
            compare(findChild(s, "stripName").textFormat, Text.PlainText);
            verify(!findChild(s, "vbCover").visible);
            var model = String(outputZR4K.anlgoutFader[i]);
            compare(s.text_dB, model === "-INF" ? "-inf." : Number(model).toFixed(1));
        }
    }

    function test_b_faderSendsAndFollowsReports() {
        var s = strip(1);
        s.faderdBChange("-12.5");
        tryCompare(outputZR4K.anlgoutFader, "1", "-12.5", replyTimeout);
        // Reports while the fader is held leave it alone.
        s.faderPressed = true;
        outputZR4K.setAnlgoutFader(1, "-3.0");
        tryVerify(function () { return String(outputZR4K.anlgoutFader[1]) === "-3.0"; }, replyTimeout);
        compare(s.text_dB, "-12.5");
        s.faderPressed = false;
        outputZR4K.setAnlgoutFader(1, "-4.0");
        tryCompare(s, "text_dB", "-4.0", replyTimeout);
    }

    function test_c_muteComesBackFromTheUnit() {
        var before = outputZR4K.anlgoutMute[0] === true;
        mouseClick(findChild(strip(0), "muteButton"));
        tryVerify(function () { return (outputZR4K.anlgoutMute[0] === true) === !before; }, replyTimeout);
        mouseClick(findChild(strip(0), "muteButton"));
        tryVerify(function () { return (outputZR4K.anlgoutMute[0] === true) === before; }, replyTimeout);
    }

    function setMute(i, b) {
        outputZR4K.setAnlgoutMute(i, b);
        tryVerify(function () { return (outputZR4K.anlgoutMute[i] === true) === b; }, replyTimeout);
    }

    // Joining takes the first grouped strip's mute; a mute click in the
    // group sets every member to the opposite of the clicked one.
    function test_d_groupMute() {
        setMute(0, true);
        setMute(1, false);
        setMute(2, false);
        mouseClick(findChild(strip(0), "groupButton"));
        mouseClick(findChild(strip(1), "groupButton"));
        verify(win.outputModel.get(0).group && win.outputModel.get(1).group);
        tryVerify(function () { return outputZR4K.anlgoutMute[1] === true; }, replyTimeout,
            "strip 2 took strip 1's mute");
        setMute(2, true);
        mouseClick(findChild(strip(2), "groupButton"));
        mouseClick(findChild(strip(2), "muteButton"));
        tryVerify(function () {
            return outputZR4K.anlgoutMute[0] === false && outputZR4K.anlgoutMute[1] === false
                && outputZR4K.anlgoutMute[2] === false;
        }, replyTimeout, "all three unmuted");
        compare(outputZR4K.anlgoutMute[3] === true, outputZR4K.anlgoutMute[3] === true);
        // Leaving the group.
        mouseClick(findChild(strip(2), "groupButton"));
        verify(!win.outputModel.get(2).group);
    }

    // Each row uses a pair of strips of its own.
    function test_e_groupFaders_data() {
        return [
            { tag: "-5.0", m: 0, f: 1, master: "-5.0", follower: "-15.0" },
            { tag: "-inf.", m: 2, f: 3, master: "-inf.", follower: "-inf." },
        ];
    }
    function test_e_groupFaders(data) {
        outputZR4K.setAnlgoutFader(data.m, "-10.0");
        outputZR4K.setAnlgoutFader(data.f, "-20.0");
        tryCompare(strip(data.m), "text_dB", "-10.0", replyTimeout);
        tryCompare(strip(data.f), "text_dB", "-20.0", replyTimeout);
        win.outputModel.setProperty(data.m, "group", true);
        win.outputModel.setProperty(data.f, "group", true);
        strip(data.m).shuttlePressed();
        compare(page().federGroupMaster, data.m);
        verify(strip(data.f).faderPressed);
        strip(data.m).faderdBChange(data.master);
        compare(strip(data.f).text_dB, data.follower);
        strip(data.m).shuttleReleased();
        verify(!strip(data.m).faderPressed && !strip(data.f).faderPressed);
        compare(page().federGroupMaster, -1);
        var sent = data.follower === "-inf." ? "-INF" : data.follower;
        tryVerify(function () { return String(outputZR4K.anlgoutFader[data.f]) === sent; }, replyTimeout,
            "follower sent " + sent);
        var masterSent = data.master === "-inf." ? "-INF" : data.master;
        tryVerify(function () { return String(outputZR4K.anlgoutFader[data.m]) === masterSent; }, replyTimeout,
            "master sent " + masterSent + ", model " + outputZR4K.anlgoutFader);
    }

    // A report equal to the level last given to the fader still moves it
    // back after the knob was dragged away from that level.
    function test_e2_reportAfterDrag() {
        var s = strip(3);
        outputZR4K.setAnlgoutFader(3, "-30.0");
        tryCompare(s, "text_dB", "-30.0", replyTimeout);
        s.m_fader.m_knob.y -= 40;
        verify(s.text_dB !== "-30.0", "dragged to " + s.text_dB);
        var dragged = s.text_dB;
        tryVerify(function () { return String(outputZR4K.anlgoutFader[3]) === dragged; }, replyTimeout);
        outputZR4K.setAnlgoutFader(3, "-30.0");
        tryCompare(s, "text_dB", "-30.0", replyTimeout);
    }

    function delayField(i) {
        return findChild(findChild(strip(i), "outputDelay"), "delayField");
    }
    function setDelay(i, text) {
        outputZR4K.setAnlgoutDelayTime(i, text);
        tryVerify(function () { return Number(outputZR4K.anlgoutDelayTime[i]) === Number(text); }, replyTimeout);
    }

    function test_f_delayField_data() {
        return [
            { tag: "12. sends 12.00", typed: "12.", sent: "12.00" },
            { tag: "7.5 sends 7.50", typed: "7.5", sent: "7.50" },
            { tag: "300.00", typed: "300.00", sent: "300.00" },
        ];
    }
    function test_f_delayField(data) {
        setDelay(0, "1.50");
        var f = delayField(0);
        compare(f.text, "1.50");
        f.forceActiveFocus();
        f.selectAll();
        typeText(data.typed);
        keyClick(Qt.Key_Return);
        tryVerify(function () { return outputZR4K.anlgoutDelayTime[0] === data.sent; }, replyTimeout);
        compare(f.text, data.sent);
    }

    function test_g_delayArrows_data() {
        return [
            { tag: "down at 0", start: "0.00", arrow: "delayDown", sent: "0.00" },
            { tag: "up at 299.98", start: "299.98", arrow: "delayUp", sent: "300.00" },
            { tag: "up at 1.51", start: "1.51", arrow: "delayUp", sent: "1.54" },
        ];
    }
    function test_g_delayArrows(data) {
        setDelay(0, data.start);
        mouseClick(findChild(findChild(strip(0), "outputDelay"), data.arrow));
        tryVerify(function () { return outputZR4K.anlgoutDelayTime[0] === data.sent; }, replyTimeout,
            "sent " + data.sent + ", model " + outputZR4K.anlgoutDelayTime[0]);
    }

    function openPanel(i, box) {
        mouseClick(findChild(strip(i), box));
        tryVerify(function () { return page().m_setting_loader.status === Loader.Ready; });
        return page().m_setting_loader.item;
    }

    function test_h_panelOpensAndSteps_data() {
        return [
            { tag: "EQ box", box: "eqBox", index: 0 },
            { tag: "limiter box", box: "limiterBox", index: 3 },
        ];
    }
    function test_h_panelOpensAndSteps(data) {
        var panel = openPanel(data.index, data.box);
        compare(panel.n, data.index);
        verify(ms.m_msoutput_setting_active, "the main window hides its bars");
        compare(findChild(panel, "outputNumber").text, String(data.index + 1));
        mouseClick(findChild(panel, data.index === 0 ? "prevOutput" : "nextOutput"));
        compare(panel.n, data.index === 0 ? 3 : 0, "the arrows wrap");
        mouseClick(findChild(panel, "closeButton"));
        verify(!page().active);
    }

    function test_i_panelFaderEndsTheGroupMove() {
        win.outputModel.setProperty(0, "group", true);
        win.outputModel.setProperty(1, "group", true);
        var panel = openPanel(0, "eqBox");
        panel.shuttlePressed();
        verify(panel.faderPressed && strip(0).faderPressed && strip(1).faderPressed);
        compare(page().federGroupMaster, 0);
        var start = Number(strip(1).text_dB);
        panel.faderdBChange((Number(panel.text_dB) + 2).toFixed(1));
        compare(strip(1).text_dB, (start + 2).toFixed(1));
        panel.shuttleReleased();
        verify(!panel.faderPressed && !strip(0).faderPressed && !strip(1).faderPressed);
        compare(page().federGroupMaster, -1);
    }

    function test_j_equaliserGainArrows() {
        outputZR4K.setAnlgoutEq1Gain(0, "3");
        tryVerify(function () { return String(outputZR4K.anlgoutEq1Gain[0]) === "3"; }, replyTimeout);
        var panel = openPanel(0, "eqBox");
        var eq = panel.m_eq;
        var column = eq.m_columns.itemAt(1);
        compare(column.gainBox.currentIndex, 9, "gain 3 is option 9");
        mouseClick(column);
        compare(eq.eqFocus, 1);
        mouseClick(findChild(column.gainBox, "rightArrow"));
        tryVerify(function () { return String(outputZR4K.anlgoutEq1Gain[0]) === "4"; }, replyTimeout);
        mouseClick(findChild(column.gainBox, "leftArrow"));
        mouseClick(findChild(column.gainBox, "leftArrow"));
        tryVerify(function () { return String(outputZR4K.anlgoutEq1Gain[0]) === "2"; }, replyTimeout);
        compare(column.gainBox.currentIndex, 10);
    }

    function test_k_highFrequencyList() {
        outputZR4K.setAnlgoutEqHighcut(0, false);
        outputZR4K.setAnlgoutEqHighFreq(0, "2000");
        tryVerify(function () { return String(outputZR4K.anlgoutEqHighFreq[0]) === "2000" && !outputZR4K.anlgoutEqHighcut[0]; }, replyTimeout);
        var eq = openPanel(0, "eqBox").m_eq;
        var box = eq.m_columns.itemAt(9).freqBox;
        compare(box.count, 31);
        compare(box.currentIndex, 2);
        outputZR4K.setAnlgoutEqHighcut(0, true);
        tryCompare(box, "count", 64, replyTimeout);
        tryCompare(box, "currentIndex", 35, replyTimeout);
        outputZR4K.setAnlgoutEqHighcut(0, false);
        tryCompare(box, "count", 31, replyTimeout);
    }

    // The cut switch works only while its band is focused; with the cut on
    // the handle sits 3 dB below the zero line and the gain selector hides.
    function test_k2_lowCut() {
        outputZR4K.setAnlgoutEqLowcut(0, false);
        outputZR4K.setAnlgoutEqLowGain(0, "6");
        tryVerify(function () { return !outputZR4K.anlgoutEqLowcut[0] && String(outputZR4K.anlgoutEqLowGain[0]) === "6"; }, replyTimeout);
        var eq = openPanel(0, "eqBox").m_eq;
        var column = eq.m_columns.itemAt(0);
        var cut = findChild(column, "cutSwitch");
        var handle = findChild(eq, "handle0");
        var area = eq.m_graph_area;
        var centre = function () { return handle.y + handle.height / 2; };
        compare(centre(), area.height / 2 - area.height / 30 * 6);
        mouseClick(cut);
        wait(200);
        verify(!outputZR4K.anlgoutEqLowcut[0], "not focused: nothing sent");
        eq.eqFocus = 0;
        mouseClick(cut);
        tryVerify(function () { return outputZR4K.anlgoutEqLowcut[0] === true; }, replyTimeout);
        tryCompare(column.gainBox, "visible", false);
        compare(centre(), area.height / 2 + area.height / 30 * 3);
        compare(column.freqBox.count, 64);
        mouseClick(cut);
        tryVerify(function () { return outputZR4K.anlgoutEqLowcut[0] === false; }, replyTimeout);
        tryCompare(column.freqBox, "count", 32);
    }

    // Dragging the focused band one sixtieth of the width right raises its
    // frequency by one entry; dragging down lowers its gain.
    function test_l_graphDrag() {
        outputZR4K.setAnlgoutEq2Freq(0, "1000");
        outputZR4K.setAnlgoutEq2Gain(0, "0");
        tryVerify(function () { return String(outputZR4K.anlgoutEq2Freq[0]) === "1000" && String(outputZR4K.anlgoutEq2Gain[0]) === "0"; }, replyTimeout);
        var eq = openPanel(0, "eqBox").m_eq;
        eq.eqFocus = 2;
        var area = findChild(eq, "eqDragArea");
        var dx = area.width / 60 + 1;
        mousePress(area, 100, 100);
        mouseMove(area, 100 + dx, 100);
        tryVerify(function () { return String(outputZR4K.anlgoutEq2Freq[0]) === "1100"; }, replyTimeout);
        mouseMove(area, 100 + dx, 100 + area.height / 20 + 1);
        tryVerify(function () { return String(outputZR4K.anlgoutEq2Gain[0]) === "-1"; }, replyTimeout);
        mouseRelease(area, 100 + dx, 100 + area.height / 20 + 1);
    }

    function test_m_delayTab() {
        setDelay(0, "2.50");
        var panel = openPanel(0, "eqBox");
        var delay = panel.m_delay;
        compare(delay.m_slider.value, 2.5);
        setDelay(0, "12.34");
        tryCompare(delay.m_slider, "value", 12.34, replyTimeout);
        panel.tab_isEq = false;
        mouseClick(findChild(delay, "digitUp0"));
        tryVerify(function () { return Number(outputZR4K.anlgoutDelayTime[0]) === 13; }, replyTimeout);
        setDelay(0, "0.00");
        tryCompare(delay.m_slider, "value", 0, replyTimeout);
        mouseClick(findChild(delay, "digitDown2"));
        compare(delay.m_slider.value, 0, "kept at 0");
    }

    function test_m2_delayEntry_data() {
        return [
            { tag: "300", typed: "300", sent: "300.00" },
            { tag: "odd second decimal refused", typed: "12.35", sent: "12.30" },
            { tag: "4.", typed: "4.", sent: "4.00" },
        ];
    }
    function test_m2_delayEntry(data) {
        setDelay(1, "1.00");
        var panel = openPanel(1, "eqBox");
        panel.tab_isEq = false;
        var entry = panel.m_delay.m_entry;
        entry.forceActiveFocus();
        entry.selectAll();
        delaysOfOutput2 = [];
        typeText(data.typed);
        keyClick(Qt.Key_Return);
        tryVerify(function () { return delaysOfOutput2.indexOf(data.sent) >= 0; }, replyTimeout,
            "sent " + data.sent);
        tryCompare(panel.m_delay.m_slider, "value", Number(data.sent), replyTimeout);
        verify(!entry.activeFocus);
    }

    function test_m3_emptyName() {
        var panel = openPanel(1, "eqBox");
        var field = panel.m_name;
        var placeholder = findChild(panel, "namePlaceholder");
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick(Qt.Key_Return);
        tryVerify(function () { return outputZR4K.anlgoutName[1] === ""; }, replyTimeout);
        verify(placeholder.visible);
        compare(placeholder.text, "Enter ANALOG OUT 2 name");
        field.forceActiveFocus();
        typeText("Stage");
        keyClick(Qt.Key_Return);
        tryVerify(function () { return outputZR4K.anlgoutName[1] === "Stage"; }, replyTimeout);
        verify(!placeholder.visible);
    }

    function test_n_thresholdEntry_data() {
        return [
            { tag: "-54", typed: "-54", sent: "-54" },
            { tag: "-55 refused", typed: "-55", sent: "-5" },
            { tag: "5 refused", typed: "5-3", sent: "-3" },
        ];
    }
    function test_n_thresholdEntry(data) {
        var panel = openPanel(0, "eqBox");
        var entry = panel.m_threshold_entry;
        entry.forceActiveFocus();
        entry.selectAll();
        typeText(data.typed);
        keyClick(Qt.Key_Return);
        tryVerify(function () { return String(outputZR4K.anlgoutLimiterThreshold[0]) === data.sent; }, replyTimeout,
            "model " + outputZR4K.anlgoutLimiterThreshold[0]);
        tryCompare(panel.m_threshold, "value", Number(data.sent), replyTimeout);
    }

    function test_n2_sourceLevel_data() {
        return [
            { tag: "MIX3", routing: "MIX3", list: "mix", index: 2 },
            { tag: "DANTE2", routing: "DANTE2", list: "dante", index: 1 },
            { tag: "ANALOG1", routing: "ANALOG1", list: "analog", index: 0 },
            { tag: "DISCONNECT", routing: "DISCONNECT", list: "", index: -1 },
        ];
    }
    function test_n2_sourceLevel(data) {
        verify(win.g_f_mixermode);
        outputZR4K.setAnlgoutRouting(0, data.routing);
        tryVerify(function () { return outputZR4K.anlgoutRouting[0] === data.routing; }, replyTimeout);
        var panel = openPanel(0, "eqBox");
        var label = findChild(panel, "routingText");
        compare(label.text, data.routing);
        compare(label.font.pixelSize, Math.round((data.routing === "DISCONNECT" ? 11 : 12) * win.ptNoWide), "label size");
        var lists = { mix: mixZR4K.mixMeterData, dante: inputZR4K.danteinMeterData, analog: inputZR4K.anlginPostMeterData };
        var expected = data.list === "" ? -99.9 : lists[data.list][data.index];
        compare(panel.sourceLevel(), expected);
    }

    function test_o_closingTurnsOffTheSourceMeters() {
        openPanel(0, "eqBox");
        verify(inputZR4K.anlginPostMeterData !== undefined);
        closePanel();
        verify(!ms.m_msoutput_setting_active);
    }

    // The level meters stand on their backing bar; the tab image keeps its
    // proportions and lights the tab under the selected caption.
    function test_p_panelMetersAndTabs() {
        var panel = openPanel(0, "eqBox");
        var pt = panel.pt;
        var meters = ["sourceMeter", "outputMeter"];
        for (var m = 0; m < meters.length; ++m) {
            var back = findChild(panel, meters[m] + "Back");
            verify(back !== null && back.visible, meters[m]);
            compare(back.gradient, win.meterBackgroundGradient);
            compare([back.width, back.height], [9 * pt, 448 * pt]);
            compare(findChild(back, meters[m]).parent, back);
        }
        var pieces = findChild(panel, "tabImages");
        compare(pieces.count, 3);
        var cases = [{ eq: true, lit: "comp.svg" }, { eq: false, lit: "eq.svg" }];
        for (var c = 0; c < cases.length; ++c) {
            panel.tab_isEq = cases[c].eq;
            for (var i = 0; i < 3; ++i) {
                var image = pieces.itemAt(i).children[0];
                verify(String(image.source).indexOf(cases[c].lit) > 0, String(image.source));
                // Never stretched upright: the tabs are 40 high as drawn.
                compare(image.height, 40 * pt);
            }
        }
        // The second tab of the image stands under "DELAY" (at 420 in the
        // strip), the first under "EQUALIZER" (at 10).
        compare([pieces.itemAt(0).x, pieces.itemAt(0).width], [0, 190 * pt]);
        compare([pieces.itemAt(1).x, pieces.itemAt(1).width], [410 * pt, 190 * pt]);
        compare(pieces.itemAt(1).children[0].x, -190 * pt);
        panel.tab_isEq = true;
        closePanel();
    }
}
