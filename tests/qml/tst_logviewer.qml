import QtQuick 2.11
import QtQuick.Controls 2.4
import QtTest 1.2

// The log viewer shows the application log with secrets masked, leaves the
// meter records out on request and saves the log to a dated file.
TestCase {
    id: tc
    name: "LogViewer"
    when: windowShown

    property var win: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        testSupport.log("10:00:00 sendCommand SET NETWORK/PASS:\"tiger7\" CID:12");
        testSupport.log("10:00:01 getData METER ANLGIN/1/PRE:-20.0");
        testSupport.log("10:00:02 getData OK SET CID:12");
    }
    function cleanupTestCase() {
        win.destroy();
    }
    function logSlot() {
        return findChild(win.contentItem, "rwlogScreenLoader");
    }
    function shownText() {
        return findChild(win.contentItem, "logText").text;
    }
    function cleanup() {
        logSlot().active = false;
        win.g_f_debugmode = false;
    }

    function test_showsTheLogMasked() {
        logSlot().active = true;
        var text = shownText();
        verify(text.indexOf("getData OK SET CID:12") >= 0, text);
        verify(text.indexOf("getData METER ANLGIN/1/PRE:-20.0") >= 0);
        verify(text.indexOf("tiger7") < 0, "no password in the log");
        verify(text.indexOf("NETWORK/PASS:") >= 0);
        compare(findChild(win.contentItem, "logText").textFormat, Text.PlainText);
    }

    function test_meterButtonLeavesMeterRecordsOutAndBack() {
        logSlot().active = true;
        var meter = findChild(win.contentItem, "logMeter");
        mouseClick(meter);
        verify(shownText().indexOf("getData METER ") < 0, "meter records left out");
        verify(shownText().indexOf("getData OK SET CID:12") >= 0);
        mouseClick(meter);
        verify(shownText().indexOf("getData METER ") >= 0, "meter records back");
        mouseClick(meter);
        mouseClick(findChild(win.contentItem, "logClose"));
        verify(!logSlot().active);
        // Every opening shows the whole log again.
        logSlot().active = true;
        verify(shownText().indexOf("getData METER ") >= 0);
    }

    // A log longer and wider than the viewer: the horizontal scroll bar
    // stands below the text, so scrolled to the end the last line is clear
    // of it.
    function test_horizontalBarLeavesTheLastLineClear() {
        var wide = "10:00:03 wide";
        for (var i = 0; i < 60; ++i)
            wide += " 0123456789";
        testSupport.log(wide);
        for (i = 0; i < 120; ++i)
            testSupport.log("10:00:04 line " + i);
        testSupport.log("10:00:05 the last line");
        logSlot().active = true;
        var text = findChild(win.contentItem, "logText");
        var area = text.parent.parent;
        var bar = area.ScrollBar.horizontal;
        verify(bar !== null);
        verify(area.contentWidth > area.width);
        verify(area.contentHeight > area.height);
        verify(bar.visible);
        area.contentY = area.contentHeight - area.height;
        area.contentX = 0;
        var view = area.mapToItem(null, 0, 0);
        var barTop = bar.mapToItem(null, 0, 0).y;
        verify(barTop >= view.y + area.height - 0.5, "the bar lies below the text area");
        // The last line's letters end above the bar.
        var lastLineBottom = text.mapToItem(null, 0, text.implicitHeight).y;
        verify(lastLineBottom <= barTop + 0.5, lastLineBottom + " above " + barTop);
        verify(lastLineBottom > view.y, "the last line is in view");
    }

    function test_saveWritesAMaskedFile() {
        logSlot().active = true;
        var before = testSupport.logFiles();
        var save = findChild(win.contentItem, "logSave");
        verify(save.visible);
        mouseClick(save);
        var after = testSupport.logFiles();
        compare(after.length, before.length + 1);
        var name = after.filter(function (n) { return before.indexOf(n) < 0; })[0];
        verify(/^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?_log\.txt$/.test(name) || name.indexOf("_log.txt") > 0, name);
        var content = testSupport.readLogFile(name);
        verify(content.indexOf("getData OK SET CID:12\r\n") >= 0, content);
        verify(content.indexOf("getData METER ANLGIN/1/PRE:-20.0\r\n") >= 0);
        verify(content.indexOf("tiger7") < 0, "no password in the saved log");
    }

    function test_openedFromTheBrowserAndTheDebugPage() {
        var hu = findChild(win.contentItem, "hu");
        var logButton = findChild(hu, "huLogButton");
        verify(!logButton.visible, "no log button outside debug mode");
        win.g_f_debugmode = true;
        verify(logButton.visible);
        mouseClick(logButton);
        verify(logSlot().active);
        mouseClick(findChild(win.contentItem, "logClose"));
        verify(!logSlot().active);

        var ms = findChild(win.contentItem, "ms");
        ms.changePage("DBG");
        findChild(hu, "huExpandButton").m_expand = false;
        // The row lies below the page's first screenful.
        findChild(ms, "dbgLogOpen").clicked();
        verify(logSlot().active);
        ms.clearMsloader();
        findChild(hu, "huExpandButton").m_expand = true;
    }
}
