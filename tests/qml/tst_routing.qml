import QtQuick 2.11
import QtTest 1.2

// The ROUTING page against a logged-in demo KZ-3P (2 analog inputs and
// outputs, 4 Dante inputs and outputs at 48 kHz): the marks follow the
// unit's routing, a click routes, a double-click disconnects, hidden rows
// and columns take no clicks, and Dante outputs are renamed.
TestCase {
    id: tc
    name: "RoutingPage"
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
        mouseClick(findChild(entry("127.0.0.5"), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === "127.0.0.5"; }, loginTimeout);
        tryVerify(function () { return !findChild(win.contentItem, "workinkScreenLoader").active; }, loginTimeout);
        verify(win.g_f_kz3p);
        compare(win.g_num_input_strip, 2);
        compare(win.g_num_output_strip, 2);
        compare(win.g_num_output_dante, 4);
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function page() {
        return findChild(ms, "msRouting");
    }
    function init() {
        mu.changeTab("ROUTING");
        tryVerify(function () { return page() !== null; }, 2000, "the ROUTING page loaded");
    }
    function cleanup() {
        win.clearAllWorking();
        mu.changeTab("INPUT");
    }

    function routing(p) {
        return p < 4 ? outputZR4K.danteoutRouting[p] : outputZR4K.anlgoutRouting[p - 4];
    }
    function setRouting(p, text) {
        if (p < 4)
            outputZR4K.setDanteoutRouting(p, text);
        else
            outputZR4K.setAnlgoutRouting(p - 4, text);
        tryCompare(p < 4 ? outputZR4K.danteoutRouting : outputZR4K.anlgoutRouting, p % 4, text);
    }
    function cell(s, p) {
        return findChild(findChild(page(), "routingMarks" + p), "routingCell" + s);
    }
    function markShown(p) {
        return findChild(findChild(page(), "routingMarks" + p), "routingMark").visible;
    }
    function expectedRow(text) {
        var m = /^(MIX|DANTE|ANALOG)([0-9]+)$/.exec(String(text).toUpperCase());
        if (!m)
            return -1;
        return (m[1] === "MIX" ? 0 : (m[1] === "DANTE" ? 4 : 8)) + Number(m[2]) - 1;
    }

    function test_marksShowTheUnitsRouting() {
        setRouting(0, "MIX2");
        setRouting(4, "DANTE3");
        mu.changeTab("INPUT");
        mu.changeTab("ROUTING");
        tryVerify(function () { return page() !== null; });
        var shown = [0, 1, 2, 3, 4, 5];
        for (var i = 0; i < shown.length; ++i) {
            var p = shown[i];
            compare(page().outToMix[p], expectedRow(routing(p)), "column " + p);
            verify(findChild(page(), "routingColumn" + p).visible);
        }
        compare(page().outToMix[0], 1);
        compare(page().outToMix[4], 6);
        // Analog outputs 3 and 4 do not exist on this unit.
        verify(!findChild(page(), "routingColumn6").visible);
        verify(!markShown(6) && !markShown(7));
    }

    function test_clickRoutesAtOnce_data() {
        return [
            { tag: "Dante input 2 to analog output 1", row: 5, column: 4, text: "DANTE2" },
            { tag: "mix 3 to Dante output 1", row: 2, column: 0, text: "MIX3" },
            { tag: "analog input 1 to Dante output 4", row: 8, column: 3, text: "ANALOG1" },
        ];
    }
    function test_clickRoutesAtOnce(data) {
        setRouting(data.column, data.column < 4 ? "MIX1" : "MIX4");
        mouseClick(cell(data.row, data.column));
        compare(page().outToMix[data.column], data.row, "the mark moves before the unit answers");
        verify(markShown(data.column));
        tryCompare(data.column < 4 ? outputZR4K.danteoutRouting : outputZR4K.anlgoutRouting,
                   data.column % 4, data.text);
        compare(page().outToMix[data.column], data.row);
    }

    function test_doubleClickDisconnects() {
        setRouting(3, "MIX1");
        mouseDoubleClickSequence(cell(2, 3));
        compare(page().outToMix[3], -1);
        verify(!markShown(3));
        tryCompare(outputZR4K.danteoutRouting, 3, "DISCONNECT");
        compare(page().outToMix[3], -1);
    }

    function test_hiddenRowsAndColumnsTakeNoClicks() {
        setRouting(1, "MIX1");
        setRouting(5, "MIX1");
        // Analog inputs 3 and 4 and analog outputs 3 and 4 are not there.
        verify(!findChild(page(), "routingRow10").children[1].visible);
        mouseClick(cell(10, 1));
        mouseDoubleClickSequence(cell(11, 5));
        mouseClick(cell(0, 6));
        compare(page().outToMix[1], 0);
        compare(page().outToMix[5], 0);
        verify(!markShown(6));
        wait(300);
        compare(outputZR4K.danteoutRouting[1], "MIX1");
        compare(outputZR4K.anlgoutRouting[1], "MIX1");
        // Above 50 kHz the KZ-3P has two Dante outputs and inputs.
        testSupport.report("DEVICE/SAMPLE:96000");
        compare(win.g_num_output_dante, 2);
        verify(!findChild(page(), "routingColumn3").visible);
        verify(!markShown(3));
        verify(!findChild(page(), "routingRow6").children[1].visible);
        setRouting(3, "MIX1");
        mouseClick(cell(0, 3));
        mouseClick(cell(6, 0));
        wait(300);
        compare(outputZR4K.danteoutRouting[3], "MIX1");
        verify(!markShown(3));
        testSupport.report("DEVICE/SAMPLE:48000");
        compare(win.g_num_output_dante, 4);
        verify(markShown(3), "a column shown again reads its routing");
        compare(page().outToMix[3], 0);
    }

    function test_reportedRoutingMovesTheMark() {
        setRouting(1, "ANALOG2");
        compare(page().outToMix[1], 9);
        setRouting(1, "DISCONNECT");
        compare(page().outToMix[1], -1);
        verify(!markShown(1));
        setRouting(1, "MIX2");
        compare(page().outToMix[1], 1);
        // A source number outside the grid shows no mark.
        setRouting(1, "MIX9");
        compare(page().outToMix[1], -1);
        setRouting(1, "ANALOG0");
        compare(page().outToMix[1], -1);
        setRouting(1, "MIX2");
        compare(page().outToMix[1], 1);
    }

    function test_rowsShowTheSources() {
        compare(findChild(findChild(page(), "routingRow0"), "routingRowName").text, mixZR4K.mixName[0]);
        compare(findChild(findChild(page(), "routingRow5"), "routingRowName").text, inputZR4K.danteinName[1]);
        compare(findChild(findChild(page(), "routingRow9"), "routingRowName").text, inputZR4K.anlginName[1]);
        compare(findChild(page(), "routingGroupLabel0").m_text, "MIX IN");
        compare(findChild(page(), "routingGroupLabel1").m_text, "DANTE DIRECT IN");
        compare(findChild(page(), "routingGroupLabel2").m_text, "ANALOG DIRECT IN");
        compare(findChild(page(), "analogOutLabel").text, "ANALOG OUT");
    }

    // The unit's own output names show whole (the layout check keeps them
    // clear of the routing bars).
    function test_columnNamesShowWhole() {
        var names = [outputZR4K.danteoutName[0], outputZR4K.danteoutName[1],
                     outputZR4K.anlgoutName[0], outputZR4K.anlgoutName[1]];
        var columns = [0, 1, 4, 5];
        for (var i = 0; i < columns.length; ++i) {
            var label = findChild(findChild(page(), "routingColumn" + columns[i]), "routingColumnName");
            compare(label.text, names[i]);
            verify(!label.truncated, label.text + " cut short");
        }
    }

    function test_danteOutputRename() {
        var dialog = findChild(win.contentItem, "textInputScreenLoader");
        mouseClick(findChild(findChild(page(), "routingMarks4"), "routingColumnNameArea"));
        verify(!dialog.active, "analog outputs are not renamed here");
        mouseClick(findChild(findChild(page(), "routingMarks1"), "routingColumnNameArea"));
        verify(dialog.active);
        compare(dialog.m_text, "Change Dante Output 2 Name:");
        compare(dialog.m_data, outputZR4K.danteoutName[1]);
        findChild(win.contentItem, "textInputField").text = "FOH Left";
        mouseClick(findChild(win.contentItem, "textInputOk"));
        tryCompare(outputZR4K.danteoutName, 1, "FOH Left");
        compare(findChild(findChild(page(), "routingColumn1"), "routingColumnName").text, "FOH Left");
    }
}
