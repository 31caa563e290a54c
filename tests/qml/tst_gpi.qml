import QtQuick 2.11
import QtTest 1.2

// The GPI page with the demo units that have GPI terminals: the page reads
// the unit when it opens, the tabs show switch or control terminals by
// model, and every choice reaches the unit, whose report comes back into
// the model. The steps log in to one unit after another, in name order.
TestCase {
    id: tc
    name: "Gpi"
    when: windowShown

    readonly property int loginTimeout: 60000
    property var win: null
    property var hu: null
    property var list: null
    property var mu: null
    property var ms: null
    property var slot: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        hu = findChild(win.contentItem, "hu");
        list = findChild(win.contentItem, "udpListView");
        mu = findChild(win.contentItem, "mu");
        ms = findChild(win.contentItem, "ms");
        slot = findChild(win.contentItem, "gpiScreenLoader");
        verify(hu && list && mu && ms && slot);
        mouseClick(findChild(hu, "huMenuButton"));
        var menu = hu.m_menu;
        tryVerify(function () { return menu.opened; });
        mouseClick(findChild(menu.contentItem, "huMenuItem2"));
        tryVerify(function () { return !menu.visible; });
        tryCompare(list, "count", 7);
        tryVerify(allIdle, loginTimeout, "every demo unit test-logged-in");
    }
    // Saves a picture of the window for a look by eye, beside the test
    // program.
    function shoot(file) {
        var done = false;
        verify(win.contentItem.grabToImage(function (result) { done = result.saveToFile(file); }));
        tryVerify(function () { return done; }, 5000, file);
    }
    function cleanupTestCase() {
        win.destroy();
    }
    function cleanup() {
        slot.active = false;
    }

    function allIdle() {
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_f_tcpinitializing || all[i].m_f_tcpclosing)
                return false;
        return all.length === 7;
    }
    function entry(ip) {
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_ipaddr === ip)
                return all[i];
        return null;
    }
    function busy() {
        return findChild(win.contentItem, "workinkScreenLoader").active;
    }
    function login(ip) {
        if (list.m_selectedIpaddr === ip)
            return;
        findChild(hu, "huExpandButton").m_expand = true;
        mouseClick(findChild(entry(ip), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === ip; }, loginTimeout,
                  "login session of " + ip + " ready");
        tryVerify(function () { return !busy(); }, loginTimeout, "parameters read");
        findChild(hu, "huExpandButton").m_expand = false;
    }

    // Opens the GPI page from the settings page and waits for the unit's
    // GPI settings.
    function openGpi() {
        ms.clearMsloader();
        ms.changePage("SETTINGS");
        var page = findChild(ms, "deviceScreen");
        verify(page !== null);
        var button = findChild(page, "gpiOpen");
        verify(button.visible, "the GPI SETTINGS row is shown");
        mouseClick(button);
        verify(slot.active);
        var gpi = slot.item;
        verify(gpi !== null);
        tryVerify(function () { return tab(gpi, 0).f_selected_tab; }, loginTimeout, "GPI settings read");
        tryVerify(function () { return !busy(); }, loginTimeout);
        return gpi;
    }
    function tab(gpi, i) {
        return gpi.rep_gpitab.itemAt(i);
    }
    function targetList(gpi, i, k) {
        return tab(gpi, i).rep_target.itemAt(k).control;
    }
    function clickTab(gpi, i) {
        mouseClick(findChild(tab(gpi, i), "gpiTabHeaderArea"));
        verify(tab(gpi, i).f_selected_tab);
    }
    function choose(combo, index) {
        mouseClick(combo);
        tryVerify(function () { return combo.popup.opened; });
        var view = combo.popup.contentItem;
        view.positionViewAtIndex(index, ListView.Contain);
        var e = null;
        tryVerify(function () { e = findChild(view, "entry" + index); return e !== null && e.visible; });
        wait(0);
        mouseClick(e);
        tryVerify(function () { return !combo.popup.visible; });
        compare(combo.currentIndex, index);
    }
    function chooseToken(gpi, i, k, token) {
        var e = gpi.m_target_henkan.indexOf(token);
        verify(e >= 0, token + " in the target list");
        clickTab(gpi, i);
        choose(targetList(gpi, i, k), e);
    }
    function uses(gpi) {
        var r = [];
        for (var i = 0; i < 4; ++i) {
            var t = tab(gpi, i);
            clickTab(gpi, i);
            r.push(t.gpiSwitch.visible ? "switch" : (t.gpiControl.visible ? "control" : "none"));
        }
        return r;
    }

    function test_a_kz3p() {
        login("127.0.0.5");
        verify(win.g_f_kz3p && win.g_f_hasGpi);
        var gpi = openGpi();
        // No tab but the first is selected, and the lists are the slot's.
        compare(gpi.m_target_henkan, slot.m_henkan);
        compare(gpi.m_target_ch_list, slot.m_list);
        for (var i = 1; i < 4; ++i)
            verify(!tab(gpi, i).f_selected_tab);
        compare(uses(gpi), ["switch", "switch", "control", "control"]);
        // Pictures for a look by eye, beside the test program.
        clickTab(gpi, 0);
        wait(200);
        shoot("gpi_page_switch.png");
        mouseClick(targetList(gpi, 0, 0));
        tryVerify(function () { return targetList(gpi, 0, 0).popup.opened; });
        wait(300);
        shoot("gpi_page_list.png");
        targetList(gpi, 0, 0).popup.close();
        clickTab(gpi, 2);
        wait(200);
        shoot("gpi_page_control.png");

        // The KZ-3P's control terminals 1 and 2 are its tabs 3 and 4.
        chooseToken(gpi, 3, 1, "OUT1");
        tryVerify(function () { return gpikz.gpiControl2Assign[1] === "OUT1"; }, loginTimeout,
                  "GPI/CONTROL/2/ASSIGN/2:OUT1 reported back");
        chooseToken(gpi, 1, 3, "IN2");
        tryVerify(function () { return gpikz.gpiSwitch2Assign[3] === "IN2"; }, loginTimeout);
        // Another tab and back: the list keeps the choice.
        clickTab(gpi, 0);
        clickTab(gpi, 1);
        compare(targetList(gpi, 1, 3).currentIndex, gpi.m_target_henkan.indexOf("IN2"));
        chooseToken(gpi, 1, 3, "DISABLE");
        tryVerify(function () { return gpikz.gpiSwitch2Assign[3] === "DISABLE"; }, loginTimeout);

        // Opened again, the page shows what the unit now holds.
        slot.active = false;
        gpi = openGpi();
        compare(targetList(gpi, 3, 1).currentIndex, gpi.m_target_henkan.indexOf("OUT1"));
        compare(targetList(gpi, 3, 1).displayText, gpi.m_target_ch_list[gpi.m_target_henkan.indexOf("OUT1")]);
        compare(targetList(gpi, 1, 3).currentIndex, 0);
        compare(targetList(gpi, 1, 3).displayText, "DISABLE");

        // The close button takes the page away.
        mouseClick(findChild(gpi, "gpiClose"));
        verify(!slot.active);
    }

    function test_b_directModeTargets() {
        login("127.0.0.5");
        // In MIXER mode a mix target is chosen; in DIRECT mode the lists
        // have no mixes and that row shows no selection.
        verify(systemZR4K.mixermode);
        var gpi = openGpi();
        verify(gpi.m_target_henkan.indexOf("MIX1ANLGIN2") > 0);
        chooseToken(gpi, 0, 2, "MIX3");
        tryVerify(function () { return gpikz.gpiSwitch1Assign[2] === "MIX3"; }, loginTimeout);
        slot.active = false;

        systemZR4K.setMixermode(false);
        tryVerify(function () { return !systemZR4K.mixermode; }, loginTimeout);
        tryVerify(function () { return !busy(); }, loginTimeout);
        gpi = openGpi();
        var expected = ["DISABLE"];
        for (var i = 1; i <= win.g_num_input_strip; ++i)
            expected.push("IN" + i);
        for (i = 1; i <= win.g_num_output_strip; ++i)
            expected.push("OUT" + i);
        compare(gpi.m_target_henkan, expected);
        compare(gpi.m_target_ch_list.length, expected.length);
        compare(gpi.assign_str_to_int("MIX3"), -1);
        compare(targetList(gpi, 0, 2).currentIndex, -1);
        compare(targetList(gpi, 0, 2).contentItem.text, "");

        slot.active = false;
        systemZR4K.setMixermode(true);
        tryVerify(function () { return systemZR4K.mixermode; }, loginTimeout);
        tryVerify(function () { return !busy(); }, loginTimeout);
    }

    function test_c_kx7p() {
        login("127.0.0.3");
        verify(win.g_f_kx7p && win.g_f_hasGpi);
        var gpi = openGpi();
        compare(uses(gpi), ["control", "control", "control", "control"]);
        clickTab(gpi, 1);
        var caption = findChild(tab(gpi, 1).gpiControl, "gpiControlCaption");
        verify(caption.visible);
        compare(caption.text, "VOLUME");
        verify(!tab(gpi, 1).gpiSwitch.visible);
        // The same choice as on the KZ-3P goes to control terminal 4 here.
        chooseToken(gpi, 3, 1, "OUT1");
        tryVerify(function () { return gpikz.gpiControl4Assign[1] === "OUT1"; }, loginTimeout,
                  "GPI/CONTROL/4/ASSIGN/2:OUT1 reported back");
    }

    function test_d_kz7pModes_data() {
        return [
            { tag: "HOLD OFF, LED ON", mode: 2, word: "HOLD_OFF", led: 1, ledWord: "MUTE_ON" },
            { tag: "HOLD ON, LED OFF", mode: 1, word: "HOLD_ON", led: 0, ledWord: "MUTE_OFF" },
            { tag: "TOGGLE, LED ON", mode: 0, word: "TOGGLE", led: 1, ledWord: "MUTE_ON" },
        ];
    }
    function test_d_kz7pModes(data) {
        login("127.0.0.1");
        verify(win.g_f_kz7p && win.g_f_hasGpi);
        var gpi = openGpi();
        compare(uses(gpi), ["switch", "switch", "switch", "switch"]);
        clickTab(gpi, 2);
        var sw = tab(gpi, 2).gpiSwitch;
        compare(sw.m_terminal_index, 2);
        choose(sw.control, data.mode);
        compare(sw.m_value_switch_mode, data.word);
        tryVerify(function () { return gpikz.gpiSwitchMode[2] === data.word; }, loginTimeout,
                  "GPI/SWITCH/3/MODE:" + data.word + " reported back");
        choose(sw.control2, data.led);
        compare(sw.m_value_led_mode, data.ledWord);
        tryVerify(function () { return gpikz.gpiLedMode[2] === data.ledWord; }, loginTimeout,
                  "GPI/LED/3/MODE:" + data.ledWord + " reported back");

        // Reopened, the lists show the unit's modes.
        slot.active = false;
        gpi = openGpi();
        clickTab(gpi, 2);
        compare(tab(gpi, 2).gpiSwitch.control.currentIndex, data.mode);
        compare(tab(gpi, 2).gpiSwitch.control2.currentIndex, data.led);
    }

    function test_e_switchInit_data() {
        return [
            { tag: "known words", mode: "HOLD_ON", led: "MUTE_ON", index: 1, index2: 1 },
            { tag: "unknown words keep the lists", mode: "HOLD", led: "ON", index: 2, index2: 0 },
            { tag: "empty words keep the lists", mode: "", led: "", index: 2, index2: 0 },
        ];
    }
    function test_e_switchInit(data) {
        login("127.0.0.1");
        var gpi = openGpi();
        var sw = tab(gpi, 0).gpiSwitch;
        sw.init("HOLD_OFF", "MUTE_OFF");
        sw.init(data.mode, data.led);
        compare(sw.control.currentIndex, data.index);
        compare(sw.control2.currentIndex, data.index2);
    }

    function test_f_overlayTakesEveryClick() {
        login("127.0.0.1");
        var gpi = openGpi();
        // A click where the top bar's tabs lie reaches nothing below.
        var before = mu.m_tabtext;
        var tabItem = findChild(mu, "tab_PRESET");
        var p = tabItem.mapToItem(gpi, tabItem.width / 2 + 5, tabItem.height / 2);
        mouseClick(gpi, p.x, p.y);
        compare(mu.m_tabtext, before);
        mouseWheel(gpi, p.x, p.y, 0, -120);
        verify(slot.active);
    }
}
