import QtQuick 2.11
import QtTest 1.2

// The PRESET page against a logged-in demo unit: the list follows the unit's
// slots, SAVE follows the typed name and the demo-unit rule, and the row
// actions reach the unit and come back in the re-read list. The steps build
// on each other, in name order.
TestCase {
    id: tc
    name: "PresetPage"
    when: windowShown

    readonly property int timeout: 60000
    property var win: null
    property var hu: null
    property var list: null
    property var mu: null
    property var ms: null

    SignalSpy {
        id: listSpy
        signalName: "presetListCompleted"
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
        logIn("127.0.0.5");
    }
    function cleanupTestCase() {
        win.g_f_debugmode = false;
        win.destroy();
    }
    function cleanup() {
        slot("messageScreenLoader").active = false;
        slot("confirmScreenLoader").active = false;
        if (page() && field())
            field().focus = false;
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
    function idle() {
        tryVerify(function () { return !slot("workinkScreenLoader").active; }, timeout, "unit done");
    }
    function logIn(ip) {
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem2"));
        tryVerify(function () { return !popup.visible; });
        tryVerify(allIdle, timeout, "demo units test-logged-in");
        mouseClick(findChild(entry(ip), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === ip; }, timeout, "logged in");
        idle();
        listSpy.target = presetkz;
        act(function () { mu.changeTab("PRESET"); });
        compare(ms.msloader.m_ldr, "PRESET");
    }
    // Runs an action that ends in a re-read of the list and waits for it.
    function act(fn) {
        var before = listSpy.count;
        fn();
        tryVerify(function () { return listSpy.count > before; }, timeout, "the list is read again");
        idle();
    }

    function page() { return findChild(ms, "msPreset"); }
    function field() { return findChild(page(), "presetNameField"); }
    function rows() { return page().rows; }
    function names() {
        var r = rows();
        var out = [];
        for (var i = 0; i < r.length; ++i)
            out.push(r[i].presetName);
        return out;
    }
    function rowItem(i) { return findChild(page(), "presetRow" + i); }
    function rowIndexOf(name) { return names().indexOf(name); }
    function inRow(name, objectName) {
        var i = rowIndexOf(name);
        verify(i >= 0, "row " + name);
        // The column places rows made anew when it is next polished; until
        // then they lie on top of each other, and a click lands on whichever
        // is uppermost.
        tryVerify(function () {
            var r = rowItem(i);
            return r !== null && r.presetName === name && Math.abs(r.y - i * r.height) < 0.5;
        }, timeout, "row " + name + " in its place");
        return findChild(rowItem(i), objectName);
    }
    function typeName(text) {
        var f = field();
        mouseClick(f);
        f.selectAll();
        keyClick(Qt.Key_Backspace);
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
        compare(f.text, text);
    }
    function saveCovered() {
        return findChild(page(), "presetSaveCover").opacity > 0.1;
    }
    function clickSave() {
        field().focus = false;
        tryVerify(function () { return !saveCovered(); }, 2000, "SAVE uncovered");
        mouseClick(findChild(page(), "presetSaveButton"));
    }
    function message() {
        var m = slot("messageScreenLoader");
        return m.active ? m.m_text : null;
    }
    function confirm(answer) {
        var c = slot("confirmScreenLoader");
        verify(c.active, "a question is open");
        var text = c.m_text;
        mouseClick(findChild(c.item, answer ? "confirmOk" : "confirmClose"));
        return text;
    }
    function waitNames(expected) {
        tryVerify(function () { return JSON.stringify(names()) === JSON.stringify(expected); }, timeout,
                  "rows " + JSON.stringify(expected) + ", have " + JSON.stringify(names()));
        idle();
    }

    function test_a_emptyListAndTheDemoRule() {
        compare(rows().length, 0);
        verify(findChild(page(), "presetEmptyText").visible);
        verify(saveCovered(), "SAVE starts covered");
        typeName("Alpha");
        tryVerify(function () { return !saveCovered(); });
        compare(findChild(page(), "presetSaveButton").m_label, "SAVE AS...");
        clickSave();
        compare(message(), "The virtual device does not support this function.");
        compare(field().text, "Alpha", "nothing was saved");
        // The other actions stay offered on a demo unit.
        verify(findChild(page(), "presetListUpdate").visible);
        verify(findChild(page(), "presetExportSelected").visible);
    }

    function test_b_saveInDebugMode() {
        win.g_f_debugmode = true;
        typeName("Alpha");
        clickSave();
        compare(field().text, "", "the field is emptied");
        waitNames(["Alpha"]);
        verify(!findChild(page(), "presetEmptyText").visible);
        typeName("Beta");
        clickSave();
        waitNames(["Alpha", "Beta"]);
        verify(!rows()[0].selected && !rows()[1].selected);
        compare(rows()[0].no, 1);
        compare(rows()[1].no, 2);
    }

    function bytes(n) {
        var s = "";
        for (var i = 0; i < n; ++i)
            s += "x";
        return s;
    }
    function test_c_saveButtonFollowsTheName_data() {
        return [
            { tag: "new name", text: "Gamma", covered: false, label: "SAVE AS..." },
            { tag: "existing name, other case", text: "aLPHA", covered: false, label: "SAVE" },
            { tag: "96 bytes", text: bytes(94) + "\u00e9", covered: false, label: "SAVE AS..." },
            { tag: "97 bytes", text: bytes(95) + "\u00e9", covered: true, label: "SAVE AS..." },
        ];
    }
    function test_c_saveButtonFollowsTheName(data) {
        // Typed as one edit: the key simulation knows only ASCII keys.
        mouseClick(field());
        field().text = data.text;
        // Uncovering fades; covering is immediate.
        tryVerify(function () { return saveCovered() === data.covered; });
        compare(findChild(page(), "presetSaveButton").m_label, data.label);
        var f = field();
        f.selectAll();
        keyClick(Qt.Key_Backspace);
        verify(saveCovered(), "an empty name covers SAVE at once");
    }

    function test_d_saveFieldRefusesQuotesAndEscapeEmpties() {
        typeName("ab");
        keyClick("\"");
        compare(field().text, "ab");
        keyClick(Qt.Key_Escape);
        compare(field().text, "");
        verify(!field().activeFocus);
    }

    function test_e_overwriteAsksAndCaseOnlyMatchSavesNew() {
        typeName("Alpha");
        clickSave();
        compare(confirm(false), "OVERWRITE : Alpha");
        compare(field().text, "Alpha", "declining keeps the name");
        clickSave();
        act(function () { compare(confirm(true), "OVERWRITE : Alpha"); });
        compare(field().text, "");
        compare(names(), ["Alpha", "Beta"]);
        // A name that matches only without regard to case is a new preset.
        typeName("ALPHA");
        compare(findChild(page(), "presetSaveButton").m_label, "SAVE");
        clickSave();
        verify(!slot("confirmScreenLoader").active);
        waitNames(["Alpha", "Beta", "ALPHA"]);
    }

    function test_f_rename() {
        var rename = inRow("ALPHA", "presetRowRename");
        var name = inRow("ALPHA", "presetRowName");
        verify(!rename.enabled, "unchanged name");
        mouseClick(name);
        name.selectAll();
        keyClick(Qt.Key_Backspace);
        verify(!rename.enabled, "empty name");
        keyClick("B"); keyClick("e"); keyClick("t"); keyClick("a");
        verify(rename.enabled);
        name.focus = false;
        mouseClick(rename);
        compare(message(), "That name is already in use.");
        compare(name.text, "ALPHA");
        slot("messageScreenLoader").active = false;
        mouseClick(name);
        name.selectAll();
        keyClick(Qt.Key_Backspace);
        keyClick("G"); keyClick("o");
        name.focus = false;
        mouseClick(rename);
        waitNames(["Alpha", "Beta", "Go"]);
    }

    function test_g_rowFieldEscapeAndEmptyRestore() {
        var name = inRow("Go", "presetRowName");
        mouseClick(name);
        keyClick("x");
        keyClick(Qt.Key_Escape);
        compare(name.text, "Go");
        verify(!name.activeFocus);
        mouseClick(name);
        name.selectAll();
        keyClick(Qt.Key_Backspace);
        name.focus = false;
        compare(name.text, "Go");
    }

    function dragKey(slider, toX) {
        var key = findChild(slider, "lockKey");
        var from = key.x + key.width / 2;
        var y = key.height / 2;
        mousePress(slider, from, y);
        for (var i = 1; i <= 10; ++i)
            mouseMove(slider, from + (toX - from) * i / 10, y, -1, Qt.LeftButton);
        mouseRelease(slider, from + toX - from, y);
    }


    function test_h_lockSlider() {
        listSpy.target = presetkz;
        listSpy.clear();
        var slider = inRow("Beta", "presetRowLock");
        var key = findChild(slider, "lockKey");
        compare(key.x, 0);
        // Half way: it slides back and asks nothing.
        dragKey(slider, 80 * win.ptSize);
        tryCompare(key, "x", 0);
        wait(300);
        verify(!slot("workinkScreenLoader").active);
        compare(listSpy.count, 0);
        // To the end: one lock request, and the re-read shows the lock.
        dragKey(slider, 400 * win.ptSize);
        tryVerify(function () { return rows()[rowIndexOf("Beta")].lock; }, timeout, "Beta locked");
        idle();
        slider = inRow("Beta", "presetRowLock");
        compare(findChild(slider, "lockKey").x, 170 * win.ptSize, "made at the closed end");
        compare(findChild(slider, "lockPanel").width, 248 * win.ptSize);
        // A locked row keeps its name and its RENAME and DELETE are covered.
        var name = inRow("Beta", "presetRowName");
        mouseClick(name);
        verify(!name.activeFocus);
        mouseClick(inRow("Beta", "presetRowDelete"));
        verify(!slot("confirmScreenLoader").active);
        // Typing the locked preset's name keeps SAVE covered.
        typeName("beta");
        wait(300);
        verify(saveCovered());
        compare(findChild(page(), "presetSaveButton").m_label, "SAVE");
        field().focus = false;
    }

    function test_i_copyAndLoad() {
        mouseClick(inRow("Alpha", "presetRowCopy"));
        waitNames(["Alpha", "Beta", "Go", "Copy of Alpha"]);
        tryVerify(function () { return message() !== null; });
        compare(message(), "Alpha\n\n was copied to\n\nCopy of Alpha");
        slot("messageScreenLoader").active = false;
        act(function () { mouseClick(inRow("Go", "presetRowLoad")); });
        verify(presetkz.compare);
    }

    function test_j_deleteOne() {
        mouseClick(inRow("Go", "presetRowDelete"));
        compare(confirm(false), "Delete Preset : Go");
        compare(names().length, 4);
        mouseClick(inRow("Go", "presetRowDelete"));
        compare(confirm(true), "Delete Preset : Go");
        waitNames(["Alpha", "Beta", "Copy of Alpha"]);
    }

    function test_k_selectAllAndDeleteSelected() {
        mouseClick(findChild(page(), "presetDeleteSelected"));
        verify(!slot("confirmScreenLoader").active, "nothing ticked, nothing asked");
        var check = inRow("Beta", "presetRowCheck");
        mouseClick(check);
        verify(rows()[1].selected);
        verify(findChild(check, "presetCheckMark").visible);
        mouseClick(check);
        verify(!rows()[1].selected);
        mouseClick(findChild(page(), "presetSelectAll"));
        for (var i = 0; i < rows().length; ++i)
            verify(rows()[i].selected, "row " + i + " ticked");
        mouseClick(findChild(page(), "presetDeleteSelected"));
        compare(confirm(true), "Delete Selected presets...");
        // The locked preset stays, and the page says so once the list is read.
        waitNames(["Beta"]);
        verify(rows()[0].lock);
        tryVerify(function () { return message() !== null; }, timeout, "kept message");
        compare(message(), "LOCKED PRESETS WERE KEPT\n\nBeta");
        slot("messageScreenLoader").active = false;
        // Unlocked, it goes with the next DELETE SELECTED.
        dragKey(inRow("Beta", "presetRowLock"), -400 * win.ptSize);
        tryVerify(function () { return !rows()[0].lock; }, timeout, "Beta unlocked");
        idle();
        mouseClick(findChild(page(), "presetSelectAll"));
        mouseClick(findChild(page(), "presetDeleteSelected"));
        compare(confirm(true), "Delete Selected presets...");
        waitNames([]);
        verify(findChild(page(), "presetEmptyText").visible);
        verify(message() === null, "nothing was kept");
    }

    function test_l_closingThePageEmptiesTheRows() {
        typeName("Kept");
        clickSave();
        waitNames(["Kept"]);
        mu.changeTab("SETTINGS");
        compare(presetModel.length, 0);
        act(function () { mu.changeTab("PRESET"); });
        compare(names(), ["Kept"]);
    }
}
