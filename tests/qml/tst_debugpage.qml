import QtQuick 2.11
import QtTest 1.2

// The debug page: sampling-rate list, meter value field, meter switches and
// the command file dialog.
TestCase {
    id: tc
    name: "DebugPage"
    when: windowShown

    property var win: null
    property var ms: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        ms = findChild(win.contentItem, "ms");
        findChild(win.contentItem, "huExpandButton").m_expand = false;
    }
    function cleanupTestCase() {
        testSupport.setLocale("C");
        win.destroy();
    }
    function openPage() {
        ms.clearMsloader();
        ms.changePage("DBG");
        var page = findChild(ms, "msDbg");
        verify(page !== null);
        return page;
    }

    function test_rateIsPreselected_data() {
        return [
            { tag: "88.2 kHz", hz: 88200, index: 2, text: "88200" },
            { tag: "44.1 kHz", hz: 44100, index: 0, text: "44100" },
            { tag: "96 kHz", hz: 96000, index: 3, text: "96000" },
            { tag: "not in the list", hz: 50000, index: -1, text: "" },
        ];
    }
    function test_rateIsPreselected(data) {
        testSupport.report("DEVICE/SAMPLE:" + data.hz);
        openPage();
        var fs = findChild(ms, "dbgFs");
        compare(fs.currentIndex, data.index);
        compare(fs.displayText, data.text);
    }

    function test_meterValueField_data() {
        return [
            { tag: "minus twelve and a half", typed: "-12.5", shown: "-12.5" },
            { tag: "zero", typed: "0.0", shown: "0.0" },
            { tag: "lowest", typed: "-99.9", shown: "-99.9" },
            { tag: "below the lowest", typed: "-100.0", shown: "-10.0" },
            { tag: "positive", typed: "5.0", shown: "0" },
            { tag: "second decimal", typed: "-1.25", shown: "-1.2" },
        ];
    }
    function test_meterValueField(data) {
        openPage();
        var field = findChild(ms, "dbgMeterValue");
        compare(field.text, "0.0");
        mouseClick(field);
        field.selectAll();
        keyClick(Qt.Key_Backspace);
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i));
        compare(field.text, data.shown);
        keyClick(Qt.Key_Escape);
        field.focus = false;
    }

    function test_meterSwitches() {
        var page = openPage();
        var onOff = findChild(ms, "meterOnOff");
        verify(win.g_f_meter_enable);
        mouseClick(onOff);
        verify(!win.g_f_meter_enable);
        mouseClick(onOff);
        verify(win.g_f_meter_enable);
        var random = findChild(ms, "dbgMeterRandom");
        compare(random.m_text, "OFF");
        mouseClick(random);
        verify(win.g_f_meter_random);
        compare(random.m_text, "ON");
        mouseClick(random);
        compare(random.m_text, "OFF");
        // The page shows the flags as they are when it is made again.
        mouseClick(onOff);
        page = openPage();
        compare(findChild(ms, "meterOnOff").on, false);
        mouseClick(findChild(ms, "meterOnOff"));
    }

    function test_fileDialogTitleFollowsTheLocale_data() {
        return [
            { tag: "Japanese", locale: "ja_JP", title: "NAGASHIKOMIするファイルを選択" },
            { tag: "English", locale: "en_US", title: "Select plvcmd file" },
            { tag: "German", locale: "de_DE", title: "Select plvcmd file" },
        ];
    }
    function test_fileDialogTitleFollowsTheLocale(data) {
        testSupport.setLocale(data.locale);
        var page = openPage();
        page.m_fileDialogLoader.active = true;
        var dialog = page.m_fileDialogLoader.item;
        compare(dialog.title, data.title);
        compare(dialog.nameFilters, ["Preset files (*.plvcmd)"]);
        page.m_fileDialogLoader.active = false;
    }

    // The dialog starts in the exported-files folder, whatever characters
    // its path holds.
    function test_fileDialogFolderIsAFileUrl_data() {
        return [
            { tag: "plain", dir: "/home/user/Palvero", url: "file:///home/user/Palvero" },
            { tag: "hash, percent, question mark", dir: "/tmp/a #1/50%/why?",
              url: "file:///tmp/a%20%231/50%25/why%3F" },
            { tag: "non-ASCII", dir: "/tmp/\u30d7\u30ea\u30bb\u30c3\u30c8",
              url: "file:///tmp/%E3%83%97%E3%83%AA%E3%82%BB%E3%83%83%E3%83%88" },
            { tag: "drive letter", dir: "C:\\Users\\a b", url: "file:///C:/Users/a%20b" },
            { tag: "no folder", dir: "", url: "" },
        ];
    }
    function test_fileDialogFolderIsAFileUrl(data) {
        var saved = exportedFile.dirName;
        exportedFile.dirName = data.dir;
        var page = openPage();
        compare(page.folderUrl(data.dir), data.url);
        page.m_fileDialogLoader.active = true;
        var dialog = page.m_fileDialogLoader.item;
        if (data.url !== "")
            compare(String(dialog.folder), String(Qt.resolvedUrl(data.url)));
        page.m_fileDialogLoader.active = false;
        exportedFile.dirName = saved;
    }
}
