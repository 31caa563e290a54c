import QtQuick 2.11
import QtTest 1.2

// The INPUT page against a logged-in demo KZ-7P: the strips show the input
// model, their controls send through it and the unit's reports come back;
// mute and fader groups; the detail panel with its switches, trim and
// compressor; then a demo VB-7P with its AES/EBU strips. The steps build on
// each other, in name order.
TestCase {
    id: tc
    name: "InputPage"
    when: windowShown

    readonly property int timeout: 60000
    property var win: null
    property var hu: null
    property var list: null
    property var mu: null
    property var ms: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        hu = findChild(win.contentItem, "hu");
        list = findChild(win.contentItem, "udpListView");
        mu = findChild(win.contentItem, "mu");
        ms = findChild(win.contentItem, "ms");
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem2"));
        tryVerify(function () { return !popup.visible; });
        tryCompare(list, "count", 7);
        tryVerify(allIdle, timeout, "every demo unit test-logged-in");
        login("127.0.0.1");
    }
    function cleanupTestCase() {
        win.destroy();
    }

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
    function login(ip) {
        findChild(hu, "huExpandButton").m_expand = true;
        tryVerify(allIdle, timeout);
        mouseClick(findChild(entry(ip), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === ip; }, timeout, "logged in to " + ip);
        tryVerify(function () { return !findChild(win.contentItem, "workinkScreenLoader").active; }, timeout);
        tryVerify(function () { return page() !== null && ms.msloader.m_ldr === "INPUT"; }, timeout, "INPUT page shown");
    }
    function page() {
        return ms.msloader.m_ldr === "INPUT" ? ms.msloader.item : null;
    }
    function strip(i) {
        return page().m_strips.itemAt(i);
    }
    function child(item, name) {
        var c = findChild(item, name);
        verify(c !== null, name);
        return c;
    }
    function levelText(t) {
        var s = String(t);
        return s.indexOf("-INF") === 0 || s.indexOf("-inf") === 0 ? "-inf." : Number(s).toFixed(1);
    }
    function setMuteAndWait(ch, state) {
        inputZR4K.setAnlginMute(ch, state);
        tryVerify(function () { return inputZR4K.anlginMute[ch] === state; }, timeout);
    }
    function setFaderAndWait(ch, text) {
        inputZR4K.setAnlginFader(ch, text);
        tryVerify(function () { return inputZR4K.anlginFader[ch] === text; }, timeout);
        tryCompare(strip(ch), "text_dB", text);
    }
    function ungroupAll() {
        for (var k = 0; k < 4; ++k)
            win.inputModel.setProperty(k, "group", false);
    }

    function test_a_stripsShowTheModel() {
        compare(win.g_num_input_strip, 4);
        for (var i = 0; i < 4; ++i) {
            var s = strip(i);
            verify(s.visible, "strip " + i);
            compare(child(s, "channelName").text, inputZR4K.anlginName[i]);
            compare(child(s, "muteButton").m_f_mute, inputZR4K.anlginMute[i]);
            compare(s.text_dB, levelText(inputZR4K.anlginFader[i]));
            verify(s.faderCompFlag);
            compare(child(s, "labelMic").visible, inputZR4K.anlginSel[i]);
            compare(child(s, "labelLine").visible, !inputZR4K.anlginSel[i]);
            compare(child(s, "labelPhantom").m_enable, inputZR4K.anlginPhantom[i]);
            compare(child(s, "aesCover").visible, false);
            compare(child(s, "trimField").text, inputZR4K.anlginTrim[i]);
        }
    }

    // Pictures of the page and the panel, kept beside the test run.
    function grab(name) {
        var done = false;
        verify(win.contentItem.grabToImage(function (result) {
            result.saveToFile(name);
            done = true;
        }));
        tryVerify(function () { return done; }, 5000);
    }
    function test_a_screenshots() {
        grab("input_page.png");
        page().openPanel(0);
        tryVerify(function () { return page().m_panel.item !== null; });
        wait(200);
        grab("input_panel_comp.png");
        mouseClick(child(page().m_panel.item, "tabEQUALIZER"));
        page().m_panel.item.m_eq_tab.eqFocus = 1;
        wait(200);
        grab("input_panel_eq.png");
        page().m_panel.active = false;
    }

    function test_b_muteAndFaderGoToTheUnitAndBack() {
        var before = inputZR4K.anlginMute[0];
        mouseClick(child(strip(0), "muteButton"));
        tryVerify(function () { return inputZR4K.anlginMute[0] === !before; }, timeout);
        compare(child(strip(0), "muteButton").m_f_mute, !before);
        mouseClick(child(strip(0), "muteButton"));
        tryVerify(function () { return inputZR4K.anlginMute[0] === before; }, timeout);

        mouseClick(child(strip(3), "faderUp"));
        var expected = (Number(levelText(inputZR4K.anlginFader[3])) + 0.1).toFixed(1);
        tryVerify(function () { return inputZR4K.anlginFader[3] === expected; }, timeout, "unit took " + expected);
        compare(strip(3).text_dB, expected);
        // A report from the unit moves the strip's fader.
        setFaderAndWait(3, "-12.5");
        // ... unless the knob is held.
        strip(3).faderPressed = true;
        inputZR4K.setAnlginFader(3, "-30.0");
        tryVerify(function () { return inputZR4K.anlginFader[3] === "-30.0"; }, timeout);
        compare(strip(3).text_dB, "-12.5");
        strip(3).faderPressed = false;
    }

    function test_c_muteGroup() {
        ungroupAll();
        setMuteAndWait(0, false);
        setMuteAndWait(2, true);
        setMuteAndWait(1, true);
        mouseClick(child(strip(0), "groupButton"));
        mouseClick(child(strip(2), "groupButton"));
        verify(win.inputModel.get(0).group && win.inputModel.get(2).group);
        verify(child(strip(2), "groupButton").m_enable);
        // Joining the group took strip 1's mute state for channel 3.
        tryVerify(function () { return inputZR4K.anlginMute[2] === false; }, timeout);
        setMuteAndWait(2, true);
        // The muted member's mute unmutes every member.
        mouseClick(child(strip(2), "muteButton"));
        tryVerify(function () { return !inputZR4K.anlginMute[0] && !inputZR4K.anlginMute[2]; }, timeout);
        compare(inputZR4K.anlginMute[1], true, "a strip outside the group keeps its state");
        // Strip 2 joins: it takes strip 1's state, which is unmuted.
        mouseClick(child(strip(1), "groupButton"));
        tryVerify(function () { return inputZR4K.anlginMute[1] === false; }, timeout);
        mouseClick(child(strip(0), "muteButton"));
        tryVerify(function () {
            return inputZR4K.anlginMute[0] && inputZR4K.anlginMute[1] && inputZR4K.anlginMute[2];
        }, timeout);
        ungroupAll();
        for (var k = 0; k < 3; ++k)
            setMuteAndWait(k, false);
    }

    function test_d_faderGroup_data() {
        return [
            { tag: "drag", typed: false },
            { tag: "typed level", typed: true },
        ];
    }

    function test_d_followerAtMinusInfinity() {
        ungroupAll();
        setFaderAndWait(0, "-10.0");
        inputZR4K.setAnlginFader(1, "-INF");
        tryCompare(strip(1), "text_dB", "-inf.", timeout);
        win.inputModel.setProperty(0, "group", true);
        win.inputModel.setProperty(1, "group", true);
        var master = strip(0).m_fader;
        master.shuttlePressed();
        compare(win.inputModel.get(1).dB, "-100");
        master.set_dB = -7;
        compare(strip(1).text_dB, "-97.0");
        master.set_dB = -10;
        compare(strip(1).text_dB, "-inf.");
        master.shuttleReleased();
        tryVerify(function () { return inputZR4K.anlginFader[1].indexOf("-INF") === 0 || inputZR4K.anlginFader[1] === "-inf."; }, timeout);
        ungroupAll();
    }
    function test_d_faderGroup(data) {
        ungroupAll();
        setFaderAndWait(0, "-10.0");
        setFaderAndWait(1, "-20.0");
        setFaderAndWait(2, "-30.0");
        win.inputModel.setProperty(0, "group", true);
        win.inputModel.setProperty(1, "group", true);
        var master = strip(0).m_fader;
        if (data.typed) {
            master.m_text_db.forceActiveFocus();
            master.m_text_db.selectAll();
            keyClick(Qt.Key_Delete);
            keyClick("-");
            keyClick("5");
            compare(strip(1).text_dB, "-20.0", "nothing moves while typing");
            keyClick(Qt.Key_Return);
            compare(master.text_dB, "-5.0");
            compare(strip(1).text_dB, "-15.0");
            tryVerify(function () { return inputZR4K.anlginFader[0] === "-5.0" && inputZR4K.anlginFader[1] === "-15.0"; }, timeout);
        } else {
            master.shuttlePressed();
            verify(strip(0).faderPressed && strip(1).faderPressed);
            verify(!strip(2).faderPressed);
            compare(page().federGroupMaster, 0);
            master.set_dB = -4;
            compare(strip(1).text_dB, "-14.0");
            // A follower pushed to the top returns to its offset.
            master.set_dB = 10;
            compare(strip(1).text_dB, "0.0");
            master.set_dB = -4;
            compare(strip(1).text_dB, "-14.0");
            master.shuttleReleased();
            verify(!strip(0).faderPressed && !strip(1).faderPressed);
            compare(page().federGroupMaster, -1);
            tryVerify(function () { return inputZR4K.anlginFader[0] === "-4.0" && inputZR4K.anlginFader[1] === "-14.0"; }, timeout);
        }
        compare(inputZR4K.anlginFader[2], "-30.0", "a strip outside the group stays");
        ungroupAll();
    }

    function test_e_trimOfTheStrip() {
        var trim = child(strip(0), "inputTrim");
        setMuteAndWait(0, false);
        inputZR4K.setAnlginSel(0, true);
        tryVerify(function () { return inputZR4K.anlginSel[0] === true; }, timeout);
        inputZR4K.setAnlginTrim(0, "32.5");
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "32.5"; }, timeout);
        mouseClick(child(trim, "trimRight"));
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "33.0"; }, timeout);
        compare(child(trim, "trimField").text, "33.0");
        fuzzyCompare(child(trim, "trimBar").width, 82 * win.ptSize, 0.01);
        // The top of the range does not grow.
        mouseClick(child(trim, "trimRight"));
        wait(300);
        compare(inputZR4K.anlginTrim[0], "33.0");
        // A typed trim is completed; 33.5 is refused at the 5.
        var field = child(trim, "trimField");
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick("3"); keyClick("3"); keyClick("."); keyClick("5");
        compare(field.text, "33.");
        field.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick("5");
        keyClick(Qt.Key_Return);
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "5.0"; }, timeout);
        compare(field.text, "5.0");
        // LINE: -10 .. 10, the bar grows from the centre.
        inputZR4K.setAnlginSel(0, false);
        tryVerify(function () { return inputZR4K.anlginSel[0] === false; }, timeout);
        compare(trim.min, -10);
        inputZR4K.setAnlginTrim(0, "-5.0");
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "-5.0"; }, timeout);
        var bar = child(trim, "trimBar");
        fuzzyCompare(bar.width, 20.5 * win.ptSize, 0.01);
        fuzzyCompare(bar.x, 22.5 * win.ptSize, 0.01);
        inputZR4K.setAnlginSel(0, true);
        tryVerify(function () { return inputZR4K.anlginSel[0] === true; }, timeout);
    }

    function test_f_detailPanel() {
        mouseClick(child(strip(1), "inputSettingsArea"));
        var loader = page().m_panel;
        tryVerify(function () { return loader.active && loader.item !== null; });
        verify(ms.m_msinput_setting_active);
        verify(!mu.visible && !hu.visible);
        var panel = loader.item;
        compare(panel.ch, 1);
        compare(child(panel, "channelNumber").text, "2");
        compare(panel.text_dB, strip(1).text_dB);
        verify(panel.faderCompFlag);
        // Previous and next wrap round.
        mouseClick(child(panel, "previousChannel"));
        compare(panel.ch, 0);
        mouseClick(child(panel, "previousChannel"));
        compare(panel.ch, 3);
        mouseClick(child(panel, "nextChannel"));
        compare(panel.ch, 0);
        // PAD toggles on MIC; on LINE it is dimmed and ignores touches, PHASE
        // still toggles.
        inputZR4K.setAnlginSel(0, true);
        tryVerify(function () { return inputZR4K.anlginSel[0] === true; }, timeout);
        var pad = inputZR4K.anlginPad[0];
        mouseClick(child(panel, "padButton"));
        tryVerify(function () { return inputZR4K.anlginPad[0] === !pad; }, timeout);
        mouseClick(child(panel, "selectLINE"));
        tryVerify(function () { return inputZR4K.anlginSel[0] === false; }, timeout);
        compare(child(panel, "gainControl").opacity, 0.3);
        compare(panel.m_trim_slider.from, -10, "LINE range without a trim command");
        compare(panel.m_trim_slider.to, 10);
        var padNow = inputZR4K.anlginPad[0];
        mouseClick(child(panel, "padButton"));
        var phase = inputZR4K.anlginPhase[0];
        mouseClick(child(panel, "phaseButton"));
        tryVerify(function () { return inputZR4K.anlginPhase[0] === !phase; }, timeout);
        compare(inputZR4K.anlginPad[0], padNow);
        mouseClick(child(panel, "selectMIC"));
        tryVerify(function () { return inputZR4K.anlginSel[0] === true; }, timeout);
        compare(panel.m_trim_slider.to, 33);
        // Trim slider: a step sends, a unit report moves it without sending.
        inputZR4K.setAnlginTrim(0, "12.0");
        tryVerify(function () { return panel.m_trim_slider.value === 12; }, timeout);
        mouseClick(child(panel, "trimRight"));
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "12.5"; }, timeout);
        inputZR4K.setAnlginTrim(0, "20.0");
        tryVerify(function () { return panel.m_trim_slider.value === 20; }, timeout);
        // The typed trim goes as typed.
        var field = panel.m_trim_field;
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick("5");
        keyClick(Qt.Key_Return);
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "5"; }, timeout);
        tryVerify(function () { return panel.m_trim_slider.value === 5; }, timeout);
        // Fader of the panel.
        panel.m_fader.increment();
        var expected = panel.text_dB;
        tryVerify(function () { return inputZR4K.anlginFader[0] === expected; }, timeout);
        compare(strip(0).text_dB, expected);
        // Close.
        mouseClick(child(panel, "closeButton"));
        tryVerify(function () { return !loader.active; });
        verify(!ms.m_msinput_setting_active);
        verify(mu.visible);
    }

    function test_g_panelFaderMovesItsGroup() {
        ungroupAll();
        setFaderAndWait(0, "-10.0");
        setFaderAndWait(1, "-20.0");
        win.inputModel.setProperty(0, "group", true);
        win.inputModel.setProperty(1, "group", true);
        page().openPanel(0);
        var panel = page().m_panel.item;
        verify(panel.m_group_shown);
        panel.m_fader.shuttlePressed();
        compare(page().federGroupMaster, 0);
        panel.m_fader.set_dB = -6;
        compare(strip(0).text_dB, "-6.0", "the strip behind the panel moves");
        compare(strip(1).text_dB, "-16.0");
        panel.m_fader.shuttleReleased();
        verify(!panel.faderPressed);
        tryVerify(function () { return inputZR4K.anlginFader[1] === "-16.0"; }, timeout);
        page().m_panel.active = false;
        ungroupAll();
    }

    function test_h_compressor_data() {
        return [
            { tag: "ratio 4", list: "compRatioList", index: 9, key: "ratio", value: "4" },
            { tag: "ratio infinite", list: "compRatioList", index: 14, key: "ratio", value: "1000" },
            { tag: "threshold -12", list: "compThresholdList", index: 20, key: "threshold", value: -12 },
            { tag: "gain 6", list: "compGainList", index: 6, key: "gain", value: "6" },
        ];
    }
    function test_h_compressor(data) {
        page().openPanel(0);
        var panel = page().m_panel.item;
        var combo = child(panel, data.list);
        combo.currentIndex = data.index;
        combo.activated(data.index);
        var read = function () {
            return data.key === "ratio" ? inputZR4K.anlginCompRatio[0]
                 : data.key === "threshold" ? inputZR4K.anlginCompThreshold[0] : inputZR4K.anlginCompGain[0];
        };
        tryVerify(function () { return read() == data.value; }, timeout, "unit took " + data.value);
        compare(combo.currentIndex, data.index);
        page().m_panel.active = false;
    }

    function test_i_compressorTimes_data() {
        return [
            { tag: "attack 7", slider: "attackSlider", typed: "7", sent: "6" },
            { tag: "attack 1", slider: "attackSlider", typed: "1", sent: "2" },
            { tag: "attack 200", slider: "attackSlider", typed: "200", sent: "200" },
            { tag: "release 15", slider: "releaseSlider", typed: "15", sent: "10" },
            { tag: "release 5", slider: "releaseSlider", typed: "5", sent: "10" },
        ];
    }
    function test_i_compressorTimes(data) {
        page().openPanel(0);
        var panel = page().m_panel.item;
        var isAttack = data.slider === "attackSlider";
        // Start from another value so that the result is a change.
        if (isAttack)
            inputZR4K.setAnlginCompAttack(0, "100");
        else
            inputZR4K.setAnlginCompRelease(0, "500");
        var read = function () { return isAttack ? inputZR4K.anlginCompAttack[0] : inputZR4K.anlginCompRelease[0]; };
        tryVerify(function () { return read() === (isAttack ? "100" : "500"); }, timeout);
        var slider = child(panel, data.slider);
        tryCompare(slider, "value", isAttack ? 100 : 500);
        var field = slider.m_field;
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Delete);
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i));
        compare(field.text, data.typed);
        keyClick(Qt.Key_Return);
        compare(field.text, data.sent);
        tryVerify(function () { return read() === data.sent; }, timeout, "unit took " + data.sent);
        tryCompare(slider, "value", Number(data.sent));
        page().m_panel.active = false;
    }

    function test_j_compressorCurve() {
        page().openPanel(0);
        var curve = child(page().m_panel.item, "compCurve");
        curve.threshold = -12;
        curve.ratio = 4;
        fuzzyCompare(curve.kneeX(320), 240, 0.001);
        fuzzyCompare(curve.kneeY(320), 80, 0.001);
        fuzzyCompare(curve.endY(320, 320) * 48 / 320, 9, 0.001);
        curve.ratio = 1000;
        fuzzyCompare(curve.endY(320, 320), curve.kneeY(320), 0.001);
        page().m_panel.active = false;
    }

    function eqTab() {
        var panel = page().m_panel.item;
        mouseClick(child(panel, "tabEQUALIZER"));
        verify(!panel.m_tabs.tab_isComp);
        return panel.m_eq_tab;
    }
    function band(eq, name) {
        return child(eq, "eqBand" + name);
    }
    function waitFor(read, value) {
        tryVerify(function () { return read() === value; }, timeout, "unit reports " + value);
    }

    function test_k_equaliserListsFollowTheUnit() {
        page().openPanel(0);
        var eq = eqTab();
        compare(eq.eqFocus, -1);
        inputZR4K.setAnlginEqLowcut(0, false);
        waitFor(function () { return inputZR4K.anlginEqLowcut[0]; }, false);
        inputZR4K.setAnlginEqLowMidGain(0, "-3");
        waitFor(function () { return inputZR4K.anlginEqLowMidGain[0]; }, "-3");
        compare(band(eq, "1").m_gain.currentIndex, 15);
        inputZR4K.setAnlginEqHighFreq(0, "1800");
        waitFor(function () { return inputZR4K.anlginEqHighFreq[0]; }, "1800");
        compare(band(eq, "H").m_freq.currentIndex, 0);
        compare(eq.m_graph.highFreq, 1800, "the curve follows the lists");
        compare(eq.m_graph.lowMidGain, -3);
        inputZR4K.setAnlginEqLowMidQ(0, "1");
        waitFor(function () { return inputZR4K.anlginEqLowMidQ[0]; }, 2);
        compare(band(eq, "1").m_q.currentText, "1");
        // Lists of an unfocused band do not react.
        verify(!band(eq, "1").m_gain.enabled);
        mouseClick(child(band(eq, "1"), "bandFocusArea"));
        compare(eq.eqFocus, 1);
        verify(band(eq, "1").m_gain.enabled);
        var q = band(eq, "1").m_q;
        q.currentIndex = 4;
        q.activated(4);
        waitFor(function () { return inputZR4K.anlginEqLowMidQ[0]; }, 4);
        // The right arrow of a gain list raises the gain.
        mouseClick(child(band(eq, "1").m_gain, "rightArrow"));
        waitFor(function () { return inputZR4K.anlginEqLowMidGain[0]; }, "-2");
        compare(band(eq, "1").m_gain.currentIndex, 14);
        // The bottom strip of the focused band ends the focus.
        mouseClick(child(band(eq, "1"), "bandCloseStrip"));
        compare(eq.eqFocus, -1);
        page().m_panel.active = false;
    }

    function test_l_equaliserDrag() {
        page().openPanel(0);
        var eq = eqTab();
        inputZR4K.setAnlginEqLowMidFreq(0, "1000");
        waitFor(function () { return inputZR4K.anlginEqLowMidFreq[0]; }, "1000");
        var area = eq.m_graph_area;
        var w = area.width, h = area.height;
        // Without a focused band a drag changes nothing.
        mousePress(area, w / 2, h / 2);
        mouseMove(area, w / 2 + w / 4, h / 2, -1, Qt.LeftButton);
        mouseRelease(area, w / 2 + w / 4, h / 2);
        wait(200);
        compare(inputZR4K.anlginEqLowMidFreq[0], "1000");
        // A quarter of the width in one move steps one entry only.
        eq.eqFocus = 1;
        mousePress(area, w / 4, h / 2);
        mouseMove(area, w / 2, h / 2, -1, Qt.LeftButton);
        mouseRelease(area, w / 2, h / 2);
        waitFor(function () { return inputZR4K.anlginEqLowMidFreq[0]; }, "1100");
        // Slowly, one entry per sixtieth of the width.
        mousePress(area, w / 4, h / 2);
        for (var k = 1; k <= 3; ++k)
            mouseMove(area, w / 4 + k * w / 60 + 1, h / 2, -1, Qt.LeftButton);
        mouseRelease(area, w / 4 + 3 * w / 60 + 1, h / 2);
        waitFor(function () { return inputZR4K.anlginEqLowMidFreq[0]; }, "1400");
        page().m_panel.active = false;
    }

    function test_m_lowCut() {
        page().openPanel(0);
        var eq = eqTab();
        inputZR4K.setAnlginEqLowGain(0, "6");
        waitFor(function () { return inputZR4K.anlginEqLowGain[0]; }, "6");
        eq.eqFocus = 0;
        mouseClick(child(band(eq, "L"), "lowCutButton"));
        waitFor(function () { return inputZR4K.anlginEqLowcut[0]; }, true);
        verify(!band(eq, "L").m_gain.visible);
        verify(eq.m_graph.lowCutFilter);
        compare(eq.m_graph.lowGain, -12);
        var icon = child(eq, "eqIconL");
        var frameH = eq.m_graph_area.height;
        fuzzyCompare(icon.y + icon.height / 2, frameH / 2 + frameH / 30 * 3, 0.01);
        // A vertical drag leaves the low gain alone.
        var area = eq.m_graph_area;
        mousePress(area, area.width / 2, area.height / 4);
        mouseMove(area, area.width / 2, area.height * 3 / 4, -1, Qt.LeftButton);
        mouseRelease(area, area.width / 2, area.height * 3 / 4);
        wait(200);
        compare(inputZR4K.anlginEqLowGain[0], "6");
        mouseClick(child(band(eq, "L"), "lowCutButton"));
        waitFor(function () { return inputZR4K.anlginEqLowcut[0]; }, false);
        verify(band(eq, "L").m_gain.visible);
        page().m_panel.active = false;
    }

    function test_y_twoStripsAndTheWiderMicTrimOfTheKz3p() {
        login("127.0.0.5");
        verify(win.g_f_kz3p);
        compare(win.g_num_input_strip, 2);
        verify(strip(0).visible && strip(1).visible);
        verify(!strip(2).visible && !strip(3).visible);
        inputZR4K.setAnlginSel(0, true);
        tryVerify(function () { return inputZR4K.anlginSel[0] === true; }, timeout);
        var trim = child(strip(0), "inputTrim");
        compare(trim.max, 36.5);
        inputZR4K.setAnlginTrim(0, "36.5");
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "36.5"; }, timeout);
        // At the top the right arrow sends the top again, which the model
        // drops as unchanged.
        compare(trim.trimToString(Number("36.5") + 0.5), "36.5");
        var field = child(trim, "trimField");
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick("3"); keyClick("7");
        compare(field.text, "3", "37 is refused at the 7");
        keyClick("6"); keyClick("."); keyClick("0");
        compare(field.text, "36.0");
        keyClick(Qt.Key_Return);
        tryVerify(function () { return inputZR4K.anlginTrim[0] === "36.0"; }, timeout);
        // Next on the last input goes to the first.
        page().openPanel(1);
        var panel = page().m_panel.item;
        compare(panel.m_trim_slider.to, inputZR4K.anlginSel[1] ? 36.5 : 10);
        mouseClick(child(panel, "nextChannel"));
        compare(panel.ch, 0);
        compare(panel.m_trim_slider.to, 36.5);
        page().m_panel.active = false;
    }

    function test_z_aesStripsOfTheVb7p() {
        login("127.0.0.7");
        verify(win.g_f_vb7p);
        compare(win.g_num_input_strip, 4);
        var s = strip(0);
        verify(child(s, "aesCover").visible);
        compare(child(s, "channelName").text, inputZR4K.aesinName[0]);
        // The covered settings area opens nothing.
        mouseClick(child(s, "inputSettingsArea"));
        wait(100);
        verify(!page().active);
        var before = inputZR4K.aesinMute[0];
        mouseClick(child(s, "muteButton"));
        tryVerify(function () { return inputZR4K.aesinMute[0] === !before; }, timeout);
        mouseClick(child(s, "faderDown"));
        tryVerify(function () { return inputZR4K.aesinFader[0] === "-0.1"; }, timeout);
        compare(s.text_dB, "-0.1");
        // The name dialog sends the new name.
        mouseClick(child(s, "nameArea"));
        var dialog = findChild(win.contentItem, "textInputScreenLoader");
        tryVerify(function () { return dialog.active; });
        compare(dialog.m_text, "Change AES/EBU Input 1 Name:");
        dialog.m_data = "Stage left";
        dialog.active = false;
        s.ok();
        tryVerify(function () { return inputZR4K.aesinName[0] === "Stage left"; }, timeout);
        compare(child(s, "channelName").text, "Stage left");
    }

    // The panel's fader value carries its grey unit.
    function test_x_panelFaderUnit() {
        page().openPanel(0);
        tryVerify(function () { return page().m_panel.item !== null; });
        var panel = page().m_panel.item;
        var unit = child(panel, "panelFaderUnit");
        verify(unit.visible);
        compare(unit.text, "dB");
        verify(Qt.colorEqual(unit.color, "#767676"));
        var field = child(panel, "faderField");
        var p = unit.mapToItem(field, 0, 0);
        compare(p.x, field.width);
        compare(p.y + unit.height, field.height);
        page().m_panel.active = false;
    }
}
