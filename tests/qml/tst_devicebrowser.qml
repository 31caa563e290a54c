import QtQuick 2.11
import QtTest 1.2

// The device browser against the real device list and its demo units: the
// seven units are listed and test-logged-in, a click logs in to one (its
// parameters are read and the top bar shows its name and model), the click
// gate, logout, a refused automatic-login password with the password prompt,
// malformed records, and what a tile's information line shows. The steps
// build on each other, in name order.
TestCase {
    id: tc
    name: "DeviceBrowser"
    when: windowShown

    readonly property int loginTimeout: 60000
    property var win: null
    property var hu: null
    property var list: null
    property var mu: null
    property var ms: null
    // Mode changes the unit has finished: the busy phase of a change starts
    // only once its SET has been answered, so "no overlay" alone may be
    // seen before the phase has begun.
    property int modeChangesDone: 0

    Connections {
        target: udpkz
        function onToUiInform(code, data) {
            if (code === "KZNOTICE_CB_UIHIDEBUSY" && data === "MIXERMODECHANGE")
                ++tc.modeChangesDone;
        }
    }

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        hu = findChild(win.contentItem, "hu");
        list = findChild(win.contentItem, "udpListView");
        mu = findChild(win.contentItem, "mu");
        ms = findChild(win.contentItem, "ms");
        verify(hu && list && mu && ms);
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function slot(name) {
        return findChild(win.contentItem, name);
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
    function expandBrowser() {
        findChild(hu, "huExpandButton").m_expand = true;
    }
    function clickEntry(ip) {
        var area = findChild(entry(ip), "entryClickArea");
        verify(area !== null);
        mouseClick(area);
    }
    function waitLoggedIn(ip) {
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === ip; }, loginTimeout,
                  "login session of " + ip + " ready");
        tryVerify(function () { return !slot("workinkScreenLoader").active; }, loginTimeout,
                  "busy overlay gone once the parameters are read");
    }

    function test_a_demoUnitsAreListedAndTestLoggedIn() {
        verify(findChild(hu, "huExpandButton").m_expand, "the browser starts expanded");
        compare(list.count, 0);
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        compare(popup.height, 175 * win.ptSize);
        var demo = findChild(popup.contentItem, "huMenuItem2");
        mouseClick(demo);
        tryVerify(function () { return !popup.visible; });
        tryCompare(list, "count", 7);
        tryVerify(allIdle, loginTimeout, "every demo unit test-logged-in");
        for (var n = 1; n <= 7; ++n) {
            var e = entry("127.0.0." + n);
            verify(e !== null, "entry of demo unit " + n);
            verify(e.m_f_passwd_valid, "demo unit " + n + " took the saved password");
            compare(findChild(e, "entryLoginState").text, "AUTO-LOGIN");
            compare(findChild(e, "entryInfo").text.indexOf("[VIRTUAL DEVICE] "), 0);
            verify(e.m_nickname !== "", "unit name of demo unit " + n);
            compare(e.tileState, "on");
        }
        // The menu offers the demo units once per run.
        verify(hu.m_demo_used);
        mouseClick(findChild(hu, "huMenuButton"));
        tryVerify(function () { return popup.opened; });
        verify(!findChild(popup.contentItem, "huMenuItem2").visible);
        popup.close();
        tryVerify(function () { return !popup.visible; });
    }

    function test_b_clickLogsInAndShowsTheUnit() {
        verify(!mu.visible, "no top bar before a login");
        clickEntry("127.0.0.3");
        verify(!findChild(hu, "huExpandButton").m_expand, "a click collapses the browser");
        verify(slot("workinkScreenLoader").active, "busy while the parameters are read");
        waitLoggedIn("127.0.0.3");
        var e = entry("127.0.0.3");
        verify(e.m_f_selected);
        compare(e.tileState, "select");
        compare(list.m_selectedObject, e);
        // The unit's parameters were read: name and model in the top bar.
        verify(systemZR4K.modelName !== "");
        compare(findChild(mu, "unitNameText").text, systemZR4K.modelName);
        compare(findChild(mu, "deviceNameText").text, systemZR4K.deviceName);
        compare(systemZR4K.deviceName.indexOf("KX-7P"), 0);
        verify(win.g_f_kx7p);
        compare(win.g_num_output_strip, 4);
        // A KX-7P opens on its OUTPUT page, marked as a demo unit.
        compare(mu.m_tabtext, "OUTPUT");
        compare(ms.msloader.m_ldr, "OUTPUT");
        verify(findChild(win.contentItem, "demoMark").visible);
        verify(udpkz.virtualDevice);
        verify(!list.m_sgr_proof);
    }

    function test_c_clickOnTheSelectedUnitOnlyCollapses() {
        expandBrowser();
        clickEntry("127.0.0.3");
        verify(!findChild(hu, "huExpandButton").m_expand);
        verify(!list.m_sgr_proof);
        verify(!slot("workinkScreenLoader").active);
        verify(!entry("127.0.0.3").m_f_tcpinitializing);
        compare(list.m_selectedIpaddr, "127.0.0.3");
        verify(mu.visible);
    }

    function test_d_secondClickWaitsForTheFirstLogin() {
        expandBrowser();
        clickEntry("127.0.0.5");
        verify(list.m_sgr_proof);
        expandBrowser();
        clickEntry("127.0.0.1");
        verify(!entry("127.0.0.1").m_f_tcpinitializing, "the second click was ignored");
        waitLoggedIn("127.0.0.5");
        verify(!entry("127.0.0.3").m_f_selected);
        verify(entry("127.0.0.5").m_f_selected);
        verify(!entry("127.0.0.1").m_f_selected);
        compare(systemZR4K.deviceName.indexOf("KZ-3P"), 0);
        // The tab of the previous unit is remembered and shown on a KZ-3P.
        compare(mu.m_tabtext, "OUTPUT");
        tryVerify(allIdle, loginTimeout);
    }

    function dragKnob(toX) {
        var track = findChild(mu, "muModeTrack");
        var knob = findChild(mu, "muModeKnob");
        var fromX = knob.x + knob.width / 2;
        var y = knob.y + knob.height / 2;
        mousePress(track, fromX, y);
        var steps = 8;
        for (var i = 1; i <= steps; ++i)
            mouseMove(track, fromX + (toX - fromX) * i / steps, y);
        mouseRelease(track, toX, y);
    }
    function shownTabs() {
        var names = ["PRESET", "INPUT", "MIXER", "ROUTING", "OUTPUT", "SETTINGS", "VELDRA"];
        return names.filter(function (n) { return findChild(mu, "tab_" + n).m_hyouji; });
    }

    function test_dz_modeSwitchFollowsTheUnit() {
        // The KZ-3P demo unit of the step before, in MIXER mode.
        verify(systemZR4K.mixermode);
        var knob = findChild(mu, "muModeKnob");
        var busy = slot("workinkScreenLoader");
        // The ignored click of the step before left the browser open over
        // the top bar.
        findChild(hu, "huExpandButton").m_expand = false;
        mu.changeTab("MIXER");
        var done = modeChangesDone;
        dragKnob(0);
        // The unit is asked; the overlay stays until it has answered.
        tryVerify(function () { return !systemZR4K.mixermode; }, loginTimeout, "unit reports DIRECT");
        tryVerify(function () { return modeChangesDone > done; }, loginTimeout, "mode change done");
        verify(!busy.active);
        compare(knob.x, 4 * win.ptSize);
        compare(shownTabs(), ["PRESET", "INPUT", "OUTPUT", "SETTINGS"]);
        // The MIXER page is gone with its tab; the remembered tab is shown.
        compare(mu.m_tabtext, "OUTPUT");

        done = modeChangesDone;
        dragKnob(200);
        tryVerify(function () { return systemZR4K.mixermode; }, loginTimeout, "unit reports MIXER");
        tryVerify(function () { return modeChangesDone > done; }, loginTimeout, "mode change done");
        verify(!busy.active);
        compare(knob.x, 33 * win.ptSize);
        compare(shownTabs().length, 7);
    }

    function test_e_debugModeAndLogout() {
        verify(!slot("workinkScreenLoader").active, "no busy overlay over the version label");
        expandBrowser();
        var taps = findChild(hu, "versionTapArea");
        for (var i = 0; i < 6; ++i)
            mouseClick(taps);
        verify(!win.g_f_debugmode, "six taps are not enough");
        mouseClick(taps);
        verify(win.g_f_debugmode);
        verify(findChild(hu, "debugLabel").visible);
        verify(findChild(hu, "huLogButton").visible);
        findChild(hu, "huExpandButton").m_expand = false;
        var dbg = findChild(mu, "tab_DBG");
        mouseClick(dbg, dbg.width / 2 + 5, dbg.height / 2);
        compare(ms.msloader.m_ldr, "DGB");
        mouseClick(findChild(ms, "dbgLogout"));
        tryVerify(function () { return !mu.visible; }, loginTimeout, "top bar gone after logout");
        compare(list.m_selectedIpaddr, "");
        compare(list.m_selectedObject, null);
        verify(!entry("127.0.0.5").m_f_selected);
        compare(ms.msloader.m_ldr, "NOSELECT");
        compare(mu.m_tabtext, "");
        compare(mu.m_before_selected_tab, "DBG");
        verify(!slot("workinkScreenLoader").active);
        verify(!list.m_sgr_proof);
        win.g_f_debugmode = false;
    }

    function test_f_refusedPasswordAndThePrompt() {
        tryVerify(allIdle, loginTimeout);
        // A saved password the demo units refuse: every unit is tested again.
        expandBrowser();
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem1"));
        var field = findChild(win.contentItem, "autoLoginField");
        verify(field !== null);
        mouseClick(field);
        keyClick("w");
        keyClick("r");
        keyClick("o");
        keyClick("n");
        keyClick("g");
        compare(field.text, "wrong");
        keyClick(Qt.Key_Return);
        mouseClick(findChild(win.contentItem, "reloginButton"));
        verify(!slot("deviceManagerLoader").active);
        compare(dataSettings.autoLoginPassword, "wrong");
        tryVerify(function () {
            var all = list.entries();
            for (var i = 0; i < all.length; ++i)
                if (all[i].m_f_passwd_valid || all[i].m_f_tcpinitializing || all[i].m_f_tcpclosing)
                    return false;
            return true;
        }, loginTimeout, "every unit refused the new password");
        compare(findChild(entry("127.0.0.7"), "entryLoginState").text, "NOT LOGGED IN");
        compare(entry("127.0.0.7").tileState, "off");

        // A click opens the administrator password prompt for that unit.
        clickEntry("127.0.0.7");
        var prompt = slot("manualLoginScreenLoader");
        verify(prompt.active);
        compare(findChild(win.contentItem, "loginUnitName").text, entry("127.0.0.7").m_nickname);
        // Cancelling keeps nothing and lets the list take clicks again.
        var passwordField = findChild(win.contentItem, "adminPasswordField");
        mouseClick(passwordField);
        keyClick("x");
        keyClick(Qt.Key_Return);
        mouseClick(findChild(win.contentItem, "manualLoginCancel"));
        verify(!prompt.active);
        verify(!list.m_sgr_proof);
        compare(prompt.m_data, "");
        verify(!mu.visible);

        // A password the unit refuses: the prompt comes back for the same
        // unit, holding what was typed.
        expandBrowser();
        clickEntry("127.0.0.7");
        verify(prompt.active);
        passwordField = findChild(win.contentItem, "adminPasswordField");
        compare(passwordField.text, "");
        mouseClick(passwordField);
        keyClick("b");
        keyClick("a");
        keyClick("d");
        keyClick(Qt.Key_Return);
        mouseClick(findChild(win.contentItem, "manualLoginOk"));
        verify(!prompt.active);
        tryVerify(function () { return prompt.active; }, loginTimeout, "prompt again after the refusal");
        verify(!slot("workinkScreenLoader").active, "no busy overlay left after the refusal");
        verify(!list.m_sgr_proof);
        verify(!mu.visible);
        compare(findChild(win.contentItem, "adminPasswordField").text, "bad");
        // Opened for another unit it starts empty.
        prompt.active = false;
        list.openPasswordPrompt(entry("127.0.0.6"));
        compare(findChild(win.contentItem, "adminPasswordField").text, "");
        compare(findChild(win.contentItem, "loginUnitName").text, entry("127.0.0.6").m_nickname);
        mouseClick(findChild(win.contentItem, "manualLoginCancel"));
        tryVerify(function () { return !entry("127.0.0.7").m_f_tcpclosing; }, loginTimeout);
        // The unit drops the refused link; that is no error to report.
        wait(1500);
        verify(!slot("messageScreenLoader").active, slot("messageScreenLoader").m_text);

        // The demo units' own password is empty: OK with an empty field.
        expandBrowser();
        clickEntry("127.0.0.7");
        verify(prompt.active);
        compare(findChild(win.contentItem, "adminPasswordField").text, "");
        mouseClick(findChild(win.contentItem, "manualLoginOk"));
        verify(!prompt.active);
        waitLoggedIn("127.0.0.7");
        compare(systemZR4K.deviceName.indexOf("VB-7P"), 0);
        compare(findChild(entry("127.0.0.7"), "entryLoginState").text, "MANUAL");
        // A VB-7P has no mode switch.
        verify(!mu.m_mode.visible);

        dataSettings.autoLoginPassword = "";
        udpkz.relogin();
        tryVerify(function () { return !mu.visible; }, loginTimeout);
        tryVerify(function () {
            var all = list.entries();
            for (var i = 0; i < all.length; ++i)
                if (!all[i].m_f_passwd_valid || all[i].m_f_tcpinitializing)
                    return false;
            return true;
        }, loginTimeout, "every unit logged in again with the empty password");
    }

    function test_g_recordsThatChangeNothing_data() {
        return [
            { tag: "not JSON", text: "{ulv_add" },
            { tag: "not an object", text: "[1, 2]" },
            { tag: "unknown action", text: '{"action":"ulv_other","m_ipaddr":"127.0.0.2","m_nickname":"X"}' },
            { tag: "update of an unknown address", text: '{"action":"ulv_update","m_ipaddr":"127.0.0.99","m_nickname":"X"}' },
            { tag: "remove of an unknown address", text: '{"action":"ulv_remove","m_ipaddr":"127.0.0.99"}' },
        ];
    }
    function test_g_recordsThatChangeNothing(data) {
        var before = entry("127.0.0.2").m_nickname;
        udpkz.toUiNode(data.text);
        compare(list.count, 7);
        compare(entry("127.0.0.2").m_nickname, before);
    }

    function test_h_namesArePlainText() {
        udpkz.toUiNode(JSON.stringify({ action: "ulv_update", m_ipaddr: "127.0.0.2",
                                        m_nickname: "<b>bold</b>", m_f_selected_one: false }));
        var name = findChild(entry("127.0.0.2"), "entryName");
        compare(name.text, "<b>bold</b>");
        compare(name.textFormat, Text.PlainText);
    }

    // Notices as the device list sends them for the selected unit; every one
    // that ends a login in hand lets the list take clicks again.
    function test_i_noticesOfTheSelectedUnit_data() {
        return [
            { tag: "link closed", message: "KZNOTICE_CB_TCPDISCONNECTED", info: "", shown: "" },
            { tag: "logout with a text", message: "KZNOTICE_CB_SELECTED_ONE_LOGOUT", info: "Command Timeout.", shown: "Command Timeout." },
            { tag: "logout without a text", message: "KZNOTICE_CB_SELECTED_ONE_LOGOUT", info: "", shown: "" },
            { tag: "command time-out", message: "KZNOTICE_CB_COMMAND_TIMEOUT", info: "", shown: "" },
            { tag: "link error", message: "KZNOTICE_CB_TCPERROR", info: "Connection refused", shown: "TCP ERROR\n\nConnection refused" },
            { tag: "another user", message: "KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED", info: "", shown: "ANOTHER USER ALREADY CONNECTED" },
        ];
    }
    function test_i_noticesOfTheSelectedUnit(data) {
        var messages = slot("messageScreenLoader");
        messages.active = false;
        list.m_sgr_proof = true;
        udpkz.toUiNode(JSON.stringify({ action: "ulv_message", message: data.message,
                                        additionalInfo: data.info, m_ipaddr: "127.0.0.4",
                                        m_f_selected_one: true }));
        verify(!list.m_sgr_proof);
        compare(messages.active, data.shown !== "");
        if (data.shown !== "")
            compare(findChild(win.contentItem, "messageText").text, data.shown);
        verify(!slot("workinkScreenLoader").active);
        messages.active = false;
    }

    function test_j_unusableMarkAndPasswordChange() {
        var e = entry("127.0.0.4");
        list.m_sgr_proof = true;
        udpkz.toUiNode(JSON.stringify({ action: "ulv_update", m_ipaddr: "127.0.0.4", m_f_zombie: true,
                                        m_f_selected_one: false }));
        verify(!list.m_sgr_proof);
        verify(findChild(e, "entryZombieCover").visible);
        udpkz.toUiNode(JSON.stringify({ action: "ulv_update", m_ipaddr: "127.0.0.4", m_f_zombie: false,
                                        m_f_selected_one: false }));
        verify(!findChild(e, "entryZombieCover").visible);

        // The unit's new administrator password becomes its login password.
        e.m_f_passwd_valid = true;
        udpkz.toUiNode(JSON.stringify({ action: "ulv_message", message: "KZNOTICE_CB_PASSWORD_CHANGE",
                                        additionalInfo: "n3wPass", m_ipaddr: "127.0.0.4",
                                        m_f_selected_one: false }));
        compare(e.m_passwd, "n3wPass");
        compare(findChild(e, "entryLoginState").text, "MANUAL");
    }

    // Until a login has read an entry's login data, its tile shows the
    // screen's own placeholders for them.
    function test_k_loginDataPlaceholdersUntilRead() {
        expandBrowser();
        win.g_f_debugmode = true;
        // An address no unit of the device list has: nothing logs in to it.
        udpkz.toUiNode(JSON.stringify({ action: "ulv_add", m_ipaddr: "127.0.0.40", m_modelname: "KZ-7P",
                                        m_nickname: "UNIT 40", m_version: "0.70", m_uuid: "",
                                        m_f_virtual_device: false, m_f_flag_another_user_connected: false,
                                        m_f_manual_ip: false, m_f_zombie: false }));
        var e = entry("127.0.0.40");
        verify(e !== null);
        compare([e.m_tcp_fwver, e.m_tcp_mac, e.m_tcp_sn], [".", ".", "0000000"]);
        var info = findChild(e, "entryInfo");
        compare(info.text, "127.0.0.40 . . 0000000");
        udpkz.toUiNode(JSON.stringify({ action: "ulv_update", m_ipaddr: "127.0.0.40", m_f_selected_one: false,
                                        m_tcp_fwver: "V1.02", m_tcp_mac: "0200AABBCCDD", m_tcp_sn: "1234567" }));
        compare(info.text, "127.0.0.40 V1.02 0200AABBCCDD 1234567");
        udpkz.toUiNode(JSON.stringify({ action: "ulv_remove", m_ipaddr: "127.0.0.40" }));
        compare(entry("127.0.0.40"), null);
        win.g_f_debugmode = false;
    }

    // The longest information line of a demo unit in debug mode stays whole
    // and on its tile.
    function test_l_debugInfoLineStaysOnTheTile() {
        expandBrowser();
        win.g_f_debugmode = true;
        var e = entry("127.0.0.1");
        var info = findChild(e, "entryInfo");
        compare(info.text, "[VIRTUAL DEVICE] V1.00B0070 0200AB3C4D5E 1000001");
        verify(!info.truncated, "shown whole");
        var tile = info.parent;
        // Inside the plate, clear of its rounded right edge.
        verify(info.x + info.paintedWidth <= tile.width - 4 * win.ptSize,
               (info.x + info.paintedWidth) + " of " + tile.width);
        win.g_f_debugmode = false;
    }

    // Once DEMO MODE has been used the menu holds the two items left and no
    // empty slot, and it still ends 20 below the menu button.
    function test_m_menuSizesToItsShownItems() {
        verify(hu.m_demo_used);
        expandBrowser();
        var button = findChild(hu, "huMenuButton");
        mouseClick(button);
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        try {
            var pt = win.ptSize;
            tryCompare(popup, "height", (12 + 40 + 14 + 40 + 15) * pt);
            var last = findChild(popup.contentItem, "huMenuItem1");
            compare(last.mapToItem(popup.contentItem, 0, last.height).y + 15 * pt, popup.height);
            compare(popup.y + popup.height, button.y + button.height + 20 * pt);
        } finally {
            popup.close();
            tryVerify(function () { return !popup.visible; });
        }
    }
}
