import QtQuick 2.11
import QtTest 1.2

// The exported-files overlay with a logged-in demo unit: a preset exported
// from the PRESET page appears as a file, which the overlay renames, locks
// with its slider (the marker file survives reopening), imports into the
// unit and deletes. The steps build on each other, in name order.
TestCase {
    id: tc
    name: "ExportedFiles"
    when: windowShown

    readonly property int timeout: 60000
    readonly property string unitFile: systemZR4K.modelName + "_Talk.plvcmd"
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
        tryVerify(allIdle, timeout, "demo units test-logged-in");
        mouseClick(findChild(entry("127.0.0.6"), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === "127.0.0.6"; }, timeout);
        idle();
        // Start from an empty folder.
        exportedFile.updateFileList();
        var rows = binfilelist;
        var names = [];
        for (var i = 0; i < rows.length; ++i)
            names.push(rows[i].fileName);
        for (i = 0; i < names.length; ++i)
            exportedFile.deleteFile(names[i]);
        exportedFile.clearFileList();
    }
    function cleanupTestCase() {
        overlay().active = false;
        win.destroy();
    }
    function cleanup() {
        slot("messageScreenLoader").active = false;
        slot("confirmScreenLoader").active = false;
    }

    function slot(name) {
        return findChild(win.contentItem, name);
    }
    function overlay() { return slot("exportedFilesScreenLoader"); }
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
    function open() {
        overlay().active = false;
        overlay().active = true;
        verify(overlay().item !== null);
        return overlay().item;
    }
    function fileNames() {
        var rows = overlay().item.rows;
        var out = [];
        for (var i = 0; i < rows.length; ++i)
            out.push(rows[i].fileName);
        return out;
    }
    function row(i) { return findChild(overlay().item, "exportedRow" + i); }
    function dragKey(slider, toX) {
        var key = findChild(slider, "lockKey");
        var from = key.x + key.width / 2;
        var y = slider.height / 2;
        mousePress(slider, from, y);
        for (var i = 1; i <= 10; ++i)
            mouseMove(slider, from + (toX - from) * i / 10, y, -1, Qt.LeftButton);
        mouseRelease(slider, toX, y);
    }

    function test_a_emptyFolder() {
        var page = open();
        compare(fileNames(), []);
        verify(findChild(page, "exportedEmptyText").visible);
        mouseClick(findChild(page, "exportedClose"));
        verify(!overlay().active);
        compare(binfilelist.length, 0, "closing empties the listing");
    }

    function test_b_exportFromThePresetPage() {
        presetkz.save(-1, "Talk");
        mu.changeTab("PRESET");
        var page = findChild(ms, "msPreset");
        tryVerify(function () { return page.rows.length === 1 && page.rows[0].presetName === "Talk"; }, timeout);
        idle();
        mouseClick(findChild(findChild(page, "presetRow0"), "presetRowExport"));
        tryVerify(function () { return slot("messageScreenLoader").active; }, timeout, "export summary");
        compare(slot("messageScreenLoader").m_text, "Exported\nTalk -> " + unitFile + "\n");
        idle();
    }

    function test_c_renameIsCoveredUntilTheNameDiffers() {
        open();
        compare(fileNames(), [unitFile]);
        var field = findChild(row(0), "exportedRowName");
        var cover = findChild(row(0), "exportedRenameCover");
        verify(cover.visible);
        mouseClick(field);
        field.text = "Kept.plvcmd";
        verify(!cover.visible);
        field.focus = false;
        mouseClick(findChild(row(0), "exportedRowRename"));
        tryCompare(tc, "renamedList", JSON.stringify(["Kept.plvcmd"]));
    }
    readonly property string renamedList: overlay() && overlay().item ? JSON.stringify(fileNames()) : ""

    function test_d_lockSliderMakesTheMarker() {
        var page = open();
        var slider = findChild(row(0), "exportedRowLock");
        var key = findChild(slider, "lockKey");
        var rowBefore = row(0);
        compare(key.x, 0);
        dragKey(slider, 100 * win.ptSize);
        tryCompare(key, "x", 0);
        dragKey(slider, 500 * win.ptSize);
        compare(key.x, 222 * win.ptSize);
        compare(findChild(slider, "lockPanel").width, 315 * win.ptSize);
        compare(row(0), rowBefore, "locking lists nothing again");
        // Reopened, the file is listed as locked.
        open();
        verify(overlay().item.rows[0].lock);
        slider = findChild(row(0), "exportedRowLock");
        compare(findChild(slider, "lockKey").x, 222 * win.ptSize);
        var field = findChild(row(0), "exportedRowName");
        mouseClick(field);
        verify(!field.activeFocus, "a locked file keeps its name");
        mouseClick(findChild(row(0), "exportedRowDelete"));
        verify(!slot("confirmScreenLoader").active, "DELETE lies under the lock");
        // What the covered buttons would do is refused, or keeps the lock.
        exportedFile.deleteFile("Kept.plvcmd");
        tryVerify(function () { return slot("messageScreenLoader").active; }, timeout, "refusal");
        compare(slot("messageScreenLoader").m_text,
                "ERROR\nCAN NOT DELETE A LOCKED FILE.\n\nKept.plvcmd");
        slot("messageScreenLoader").active = false;
        compare(fileNames(), ["Kept.plvcmd"]);
        exportedFile.renameFile("Kept.plvcmd", "Held.plvcmd");
        open();
        compare(fileNames(), ["Held.plvcmd"]);
        verify(overlay().item.rows[0].lock, "the lock went with the name");
        exportedFile.renameFile("Held.plvcmd", "Kept.plvcmd");
        open();
        compare(fileNames(), ["Kept.plvcmd"]);
        verify(overlay().item.rows[0].lock);
        slider = findChild(row(0), "exportedRowLock");
        // Back to the open end removes the marker.
        dragKey(slider, -500 * win.ptSize);
        compare(findChild(slider, "lockKey").x, 0);
        open();
        verify(!overlay().item.rows[0].lock);
    }

    function test_e_importIntoAFreeSlot() {
        open();
        mouseClick(findChild(row(0), "exportedRowImport"));
        tryVerify(function () {
            var m = slot("messageScreenLoader");
            return m.active && m.m_text.indexOf("IMPORT file: ") === 0;
        }, timeout, "import message");
        // The file name has no underscore: the whole name before the extension.
        compare(slot("messageScreenLoader").m_text, "IMPORT file: Kept.plvcmd\n\nas: Kept");
        idle();
    }

    function test_f_deleteAsks() {
        open();
        mouseClick(findChild(row(0), "exportedRowDelete"));
        compare(slot("confirmScreenLoader").m_text, "Delete Preset : Kept.plvcmd");
        mouseClick(findChild(slot("confirmScreenLoader").item, "confirmClose"));
        compare(fileNames(), ["Kept.plvcmd"]);
        mouseClick(findChild(row(0), "exportedRowDelete"));
        mouseClick(findChild(slot("confirmScreenLoader").item, "confirmOk"));
        compare(fileNames(), []);
        verify(findChild(overlay().item, "exportedEmptyText").visible);
    }
}
