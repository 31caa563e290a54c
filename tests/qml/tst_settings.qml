import QtQuick 2.11
import QtTest 1.2

// The SETTINGS page: rows by model, the values the unit reports, the lists,
// the password pop-up, the network pop-up and its warning. Without a login
// the page shows a real unit's reports; the steps named "z_" log in to a
// demo unit and run last.
TestCase {
    id: tc
    name: "Settings"
    when: windowShown

    readonly property int loginTimeout: 60000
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
        verify(hu && list && mu && ms);
        findChild(hu, "huExpandButton").m_expand = false;
    }
    // Saves a picture of the window for a look by eye, beside the test
    // program.
    function shoot(file) {
        var done = false;
        verify(win.contentItem.grabToImage(function (result) { done = result.saveToFile(file); }));
        tryVerify(function () { return done; }, 5000, file);
    }
    function cleanupTestCase() {
        testSupport.setLocale("C");
        win.destroy();
    }
    function cleanup() {
        var page = findChild(ms, "deviceScreen");
        if (page) {
            page.m_pwPopup.close();
            page.m_netPopup.close();
            page.m_netPopup2.close();
        }
        win.g_f_debugmode = false;
        findChild(win.contentItem, "exportedFilesScreenLoader").active = false;
        findChild(win.contentItem, "gpiScreenLoader").active = false;
    }

    // The page made anew, as a click on the SETTINGS tab makes it.
    function openPage() {
        ms.clearMsloader();
        ms.changePage("SETTINGS");
        var page = findChild(ms, "deviceScreen");
        verify(page !== null);
        return page;
    }
    function item(page, name) {
        var found = findChild(page, name);
        verify(found !== null, name);
        return found;
    }
    function popupItem(popup, name) {
        var found = findChild(popup.contentItem, name);
        verify(found !== null, name);
        return found;
    }
    // Chooses entry `index` of a drop-down list the way the user does.
    function choose(combo, index) {
        mouseClick(combo);
        tryVerify(function () { return combo.popup.opened; });
        var view = combo.popup.contentItem;
        view.positionViewAtIndex(index, ListView.Contain);
        var entry = null;
        tryVerify(function () { entry = findChild(view, "entry" + index); return entry !== null; });
        mouseClick(entry);
        tryVerify(function () { return !combo.popup.visible; });
    }
    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }
    function clickButton(button) {
        mouseClick(button);
    }
    function unit(name) {
        testSupport.report('DEVICE/NAME:"' + name + '"');
    }

    function test_rowsByModel_data() {
        return [
            { tag: "KZ-3P with GPI", name: "KZ-3P/E", ref: true, files: true, gpi: true },
            { tag: "KZ-7P without GPI", name: "KZ-7PIN/X", ref: true, files: true, gpi: false },
            { tag: "KX-7P with GPI", name: "KX-7POUT/E", ref: true, files: true, gpi: true },
            { tag: "VB-7P", name: "VB-7P", ref: false, files: false, gpi: false },
        ];
    }
    function test_rowsByModel(data) {
        unit(data.name);
        var page = openPage();
        compare(item(page, "refLevelRow").visible, data.ref);
        compare(item(page, "exportedFilesRow").visible, data.files);
        compare(item(page, "gpiRow").visible, data.gpi);
        // A real unit: an editable name, its firmware and serial number.
        verify(item(page, "unitNameInput").visible);
        verify(!item(page, "unitNameFixed").visible);
        verify(item(page, "versionText").visible);
        verify(item(page, "serialText").visible);
        compare(item(page, "identifyButton").opacity, 1);
        compare(item(page, "exportedFilesOpen").opacity, 1);
    }

    function test_reportedValuesAreShown() {
        unit("KZ-3P/E");
        testSupport.report('DEVICE/MODELNAME:"Stage left"');
        testSupport.report("DEVICE/VER/SYSTEM:2.10");
        testSupport.report("DEVICE/SERIAL:1234567");
        testSupport.report("DEVICE/SAMPLE:96000");
        var page = openPage();
        compare(item(page, "unitNameInput").text, "Stage left");
        compare(item(page, "versionText").text, "2.10");
        compare(item(page, "serialText").text, "1234567");
        compare(item(page, "samplingText").text, systemZR4K.samplingRate + " kHz");
        // A later report shows at once, also while the page is open.
        testSupport.report('DEVICE/MODELNAME:"<b>Hall</b>"');
        compare(item(page, "unitNameInput").text, "<b>Hall</b>");
        compare(item(page, "unitNameFixed").textFormat, Text.PlainText);
    }

    function test_refLevelList_data() {
        return [
            { tag: "15", level: 15, index: 0 },
            { tag: "18", level: 18, index: 1 },
            { tag: "20", level: 20, index: 2 },
            { tag: "22", level: 22, index: 3 },
            { tag: "24", level: 24, index: 4 },
        ];
    }
    function test_refLevelList(data) {
        unit("KZ-3P/E");
        var page = openPage();
        testSupport.report("DEVICE/REFLEVEL:" + data.level);
        var combo = item(page, "refLevel");
        compare(combo.currentIndex, data.index);
        compare(combo.displayText, data.level + " dBu");
        compare(combo.count, 5);
    }

    function test_ledBrightnessList_data() {
        return [
            { tag: "off", level: 0 },
            { tag: "middle", level: 4 },
            { tag: "brightest", level: 8 },
        ];
    }
    function test_ledBrightnessList(data) {
        var page = openPage();
        testSupport.report("LED/BRIGHT:" + data.level);
        var combo = item(page, "ledBrightness");
        compare(combo.count, 9);
        compare(combo.currentIndex, data.level);
        compare(combo.displayText, String(data.level));
    }

    function test_choiceShowsTheModelUntilTheUnitReports() {
        unit("KZ-3P/E");
        testSupport.report("DEVICE/REFLEVEL:18");
        var page = openPage();
        var combo = item(page, "refLevel");
        // No unit answers here: the list goes back to what the unit reports.
        choose(combo, 4);
        compare(combo.currentIndex, 1);
        testSupport.report("DEVICE/REFLEVEL:24");
        compare(combo.currentIndex, 4);
    }

    function test_passwordPopup() {
        var page = openPage();
        var popup = page.m_pwPopup;
        verify(!popup.visible, "closed when the page is made");
        for (var round = 0; round < 2; ++round) {
            clickButton(item(page, "passwordChange"));
            tryVerify(function () { return popup.opened; });
            var input = popupItem(popup, "pwInput");
            compare(input.text, "", "starts empty every time");
            compare(input.echoMode, TextInput.Password);
            verify(input.activeFocus);
            typeText("Ab1!" + round);
            compare(input.text, "Ab1!" + round);
            clickButton(popupItem(popup, "pwCancel"));
            tryVerify(function () { return !popup.visible; });
        }
    }

    function test_passwordPopupEmptyAfterOk() {
        // No unit is logged in here, so nothing is sent; a demo unit would
        // keep the new password for the rest of the run.
        var page = openPage();
        var popup = page.m_pwPopup;
        clickButton(item(page, "passwordChange"));
        tryVerify(function () { return popup.opened; });
        typeText("New-Pass1");
        clickButton(popupItem(popup, "pwOk"));
        tryVerify(function () { return !popup.visible; });
        clickButton(item(page, "passwordChange"));
        tryVerify(function () { return popup.opened; });
        compare(popupItem(popup, "pwInput").text, "");
    }

    function test_passwordCharacters_data() {
        return [
            { tag: "letters, digits, signs", typed: "aZ9!#$%&()*+,-.=;[]^_'{}~@`", shown: "aZ9!#$%&()*+,-.=;[]^" },
            { tag: "double quote and blank refused", typed: 'ab" c', shown: "abc" },
            { tag: "slash, colon, backslash refused", typed: "a/b:c\\d", shown: "abcd" },
            { tag: "at most twenty", typed: "ABCDEFGHIJKLMNOPQRSTUVWXYZ", shown: "ABCDEFGHIJKLMNOPQRST" },
        ];
    }
    function test_passwordCharacters(data) {
        var page = openPage();
        var popup = page.m_pwPopup;
        clickButton(item(page, "passwordChange"));
        tryVerify(function () { return popup.opened; });
        typeText(data.typed);
        compare(popupItem(popup, "pwInput").text, data.shown);
    }

    function test_emptyPasswordIsNotSent() {
        var page = openPage();
        var popup = page.m_pwPopup;
        clickButton(item(page, "passwordChange"));
        tryVerify(function () { return popup.opened; });
        var ok = popupItem(popup, "pwOk");
        compare(ok.opacity, 0.5);
        clickButton(ok);
        verify(popup.visible, "OK without a password does nothing");
        typeText("x");
        compare(ok.opacity, 1);
    }

    function setNetwork(dhcp) {
        testSupport.report("NETWORK/DHCP/ENABLE:" + (dhcp ? "ON" : "OFF"));
        testSupport.report("NETWORK/IP:192.168.1.20");
        testSupport.report("NETWORK/SUB:255.255.255.0");
        testSupport.report("NETWORK/GATE:192.168.1.1");
        testSupport.report("NETWORK/DHCP/SUB:255.255.0.0");
        testSupport.report("NETWORK/DHCP/GATE:10.0.0.1");
        testSupport.report("NETWORK/MAC:00:11:22:33:44:55");
    }
    function openNetwork(page) {
        clickButton(item(page, "networkChange"));
        tryVerify(function () { return page.m_netPopup.opened; });
        return page.m_netPopup;
    }
    function fields(popup) {
        return [popupItem(popup, "mIp"), popupItem(popup, "mSub"), popupItem(popup, "mGate")];
    }

    function test_networkFieldsFollowTheMode_data() {
        return [
            { tag: "unit on DHCP, AUTO", dhcp: true, choose: -1, index: 0, editable: false,
              shown: [comm.nowIp, "255.255.0.0", "10.0.0.1"] },
            { tag: "unit on DHCP, STATIC chosen", dhcp: true, choose: 1, index: 1, editable: true,
              shown: ["192.168.1.20", "255.255.255.0", "192.168.1.1"] },
            { tag: "static unit", dhcp: false, choose: -1, index: 1, editable: true,
              shown: ["192.168.1.20", "255.255.255.0", "192.168.1.1"] },
            { tag: "static unit, AUTO chosen", dhcp: false, choose: 0, index: 0, editable: false,
              shown: ["", "", ""] },
        ];
    }
    function test_networkFieldsFollowTheMode(data) {
        setNetwork(data.dhcp);
        var page = openPage();
        var popup = openNetwork(page);
        var dhcpSet = popupItem(popup, "dhcpSet");
        if (data.choose >= 0)
            choose(dhcpSet, data.choose);
        compare(dhcpSet.currentIndex, data.index);
        compare(dhcpSet.displayText, ["AUTO (DHCP ON)", "STATIC (DHCP OFF)"][data.index]);
        var f = fields(popup);
        for (var i = 0; i < 3; ++i) {
            compare(f[i].text, data.shown[i], "field " + i);
            compare(f[i].m_editable, data.editable);
            compare(String(f[i].color), data.editable ? "#f2f2f2" : "#00f2f2f2");
            compare(f[i].m_input.readOnly, !data.editable);
        }
        compare(popupItem(popup, "macText").text, "00:11:22:33:44:55");
    }

    function test_networkPopupStartsFromTheUnit() {
        // A choice made and cancelled is not kept: the next opening shows
        // the unit's mode and settings again.
        setNetwork(true);
        var page = openPage();
        var popup = openNetwork(page);
        choose(popupItem(popup, "dhcpSet"), 1);
        clickButton(popupItem(popup, "netCancel"));
        tryVerify(function () { return !popup.visible; });
        popup = openNetwork(page);
        compare(popupItem(popup, "dhcpSet").currentIndex, 0);
        compare(fields(popup)[1].text, "255.255.0.0");
    }

    function test_addressField_data() {
        return [
            { tag: "address", typed: "10.20.30.40", shown: "10.20.30.40" },
            { tag: "highest numbers", typed: "255.255.255.255", shown: "255.255.255.255" },
            { tag: "number over 255", typed: "256.1.1.1", shown: "25.1.1.1" },
            { tag: "leading zero", typed: "192.168.01.5", shown: "192.168.0.5" },
            { tag: "letters and signs", typed: "1a.2\".3 .4/", shown: "1.2.3.4" },
            { tag: "fifth number", typed: "1.2.3.4.5", shown: "1.2.3.45" },
        ];
    }
    function test_addressField(data) {
        setNetwork(false);
        var page = openPage();
        var popup = openNetwork(page);
        var input = fields(popup)[0].m_input;
        mouseClick(input);
        input.selectAll();
        keyClick(Qt.Key_Backspace);
        typeText(data.typed);
        compare(input.text, data.shown);
    }

    function test_networkChangeGoesThroughTheWarning_data() {
        return [
            { tag: "AUTO on a static unit sends empty addresses", dhcp: false, choose: 0,
              args: ["", "", "", true] },
            { tag: "STATIC keeps the static settings", dhcp: false, choose: -1,
              args: ["192.168.1.20", "255.255.255.0", "192.168.1.1", false] },
            { tag: "AUTO on a DHCP unit sends what it uses", dhcp: true, choose: -1,
              args: [comm.nowIp, "255.255.0.0", "10.0.0.1", true] },
        ];
    }
    function test_networkChangeGoesThroughTheWarning(data) {
        setNetwork(data.dhcp);
        var page = openPage();
        var popup = openNetwork(page);
        if (data.choose >= 0)
            choose(popupItem(popup, "dhcpSet"), data.choose);
        compare(popupItem(popup, "netOk").opacity, 1);
        clickButton(popupItem(popup, "netOk"));
        var warning = page.m_netPopup2;
        tryVerify(function () { return warning.opened; });
        verify(!popup.visible, "the network pop-up closes for the warning");
        compare(page.networkArguments(), data.args);
        clickButton(popupItem(warning, "net2Ok"));
        tryVerify(function () { return !warning.visible; });
        verify(!popup.visible);
        // Cancel closes the warning as well, with nothing reopened.
        popup = openNetwork(page);
        clickButton(popupItem(popup, "netOk"));
        tryVerify(function () { return warning.opened; });
        clickButton(popupItem(warning, "net2Cancel"));
        tryVerify(function () { return !warning.visible; });
        verify(!popup.visible);
    }

    function test_warningFollowsTheLocale_data() {
        return [
            { tag: "ja_JP", locale: "ja_JP", text: "ネットワーク設定を変更すると、本体とPalveroとの通信が切断されます。よろしいですか？" },
            { tag: "en_US", locale: "en_US", text: "Are you sure? Changing the network setting will interrupt communication between Palvero and the unit." },
            { tag: "de_DE", locale: "de_DE", text: "Are you sure? Changing the network setting will interrupt communication between Palvero and the unit." },
        ];
    }
    function test_warningFollowsTheLocale(data) {
        testSupport.setLocale(data.locale);
        var page = openPage();
        var warning = page.m_netPopup2;
        warning.open();
        tryVerify(function () { return warning.opened; });
        var text = popupItem(warning, "netWarning");
        compare(text.text, data.text);
        compare(text.textFormat, Text.PlainText);
        compare(warning.height, text.height + 100 * win.ptSize);
        testSupport.setLocale("C");
    }

    function test_exportedFilesOpens() {
        unit("KZ-3P/E");
        var page = openPage();
        var slot = findChild(win.contentItem, "exportedFilesScreenLoader");
        verify(!slot.active);
        clickButton(item(page, "exportedFilesOpen"));
        verify(slot.active);
    }

    function test_gpiOpensWithFreshTargets() {
        unit("KZ-3P/E");
        testSupport.analogCounts(2, 2);
        var page = openPage();
        var slot = findChild(win.contentItem, "gpiScreenLoader");
        slot.m_list = [];
        slot.m_henkan = [];
        clickButton(item(page, "gpiOpen"));
        verify(slot.active);
        compare(slot.m_henkan[0], "DISABLE");
        compare(slot.m_henkan.indexOf("IN2"), 2);
        verify(slot.m_henkan.indexOf("OUT2") > 0);
        // Nothing read yet, so no terminal is shown.
        var gpi = slot.item;
        verify(gpi !== null);
        for (var i = 0; i < 4; ++i) {
            verify(!gpi.rep_gpitab.itemAt(i).f_selected_tab);
            verify(!gpi.rep_gpitab.itemAt(i).switch_visible);
            verify(!gpi.rep_gpitab.itemAt(i).control_visible);
        }
    }

    // Logged in to the KZ-3P demo unit.
    function test_z_demoUnit() {
        mouseClick(findChild(hu, "huExpandButton"));
        findChild(hu, "huExpandButton").m_expand = true;
        mouseClick(findChild(hu, "huMenuButton"));
        var menu = hu.m_menu;
        tryVerify(function () { return menu.opened; });
        mouseClick(findChild(menu.contentItem, "huMenuItem2"));
        tryVerify(function () { return !menu.visible; });
        tryCompare(list, "count", 7);
        var entry = null;
        tryVerify(function () {
            var all = list.entries();
            for (var i = 0; i < all.length; ++i)
                if (all[i].m_ipaddr === "127.0.0.5" && !all[i].m_f_tcpinitializing)
                    entry = all[i];
            return entry !== null;
        }, loginTimeout);
        mouseClick(findChild(entry, "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === "127.0.0.5"; }, loginTimeout);
        tryVerify(function () { return !findChild(win.contentItem, "workinkScreenLoader").active; }, loginTimeout);
        verify(win.g_f_virtual_device);
        findChild(hu, "huExpandButton").m_expand = false;

        var page = openPage();
        // A picture of the page for a look by eye, beside the test program.
        wait(200);
        shoot("settings_page_demo.png");
        // Fixed name, no firmware version or serial number, dimmed buttons.
        verify(item(page, "unitNameFixed").visible);
        compare(item(page, "unitNameFixed").text, systemZR4K.modelName);
        verify(!item(page, "unitNameInput").visible);
        verify(!item(page, "versionText").visible);
        verify(!item(page, "serialText").visible);
        compare(item(page, "identifyButton").opacity, 0.5);
        verify(item(page, "gpiRow").visible, "the KZ-3P demo unit has GPI");

        // A list choice goes to the unit and its report comes back.
        var led = item(page, "ledBrightness");
        var before = systemZR4K.ledBrightness;
        var wanted = before === 6 ? 2 : 6;
        choose(led, wanted);
        tryCompare(systemZR4K, "ledBrightness", wanted, loginTimeout);
        compare(led.currentIndex, wanted);
        var ref = item(page, "refLevel");
        var level = systemZR4K.refLevel === 20 ? 22 : 20;
        choose(ref, page.refLevels.indexOf(level));
        tryCompare(systemZR4K, "refLevel", level, loginTimeout);
        compare(ref.displayText, level + " dBu");

        // The network of a demo unit is never changed.
        var popup = openNetwork(page);
        wait(200);
        shoot("settings_network_demo.png");
        var ok = popupItem(popup, "netOk");
        compare(ok.opacity, 0.5);
        clickButton(ok);
        verify(popup.visible);
        verify(!page.m_netPopup2.visible);
        compare(fields(popup)[0].text, systemZR4K.dhcp ? comm.nowIp : (popupItem(popup, "dhcpSet").currentIndex === 1 ? systemZR4K.manualIp : ""));
        popup.close();

        // The exported files stay closed unless the debug mode is on.
        var files = item(page, "exportedFilesOpen");
        var slot = findChild(win.contentItem, "exportedFilesScreenLoader");
        compare(files.opacity, 0.5);
        clickButton(files);
        verify(!slot.active);
        win.g_f_debugmode = true;
        compare(files.opacity, 1);
        clickButton(files);
        verify(slot.active);
    }
}
