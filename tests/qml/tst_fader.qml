import QtQuick 2.11
import QtQuick.Window 2.11
import QtTest 1.2
import "qrc:/"
import "qrc:/Fader.js" as FaderJs

// The fader's position law, its value text rules, its steps and its drag.
TestCase {
    id: tc
    name: "Fader"
    when: windowShown
    width: 200
    height: 600
    // What the fader reads of the main window.
    property QtObject window_base: QtObject {
        property real ptSize: 1
    }
    property var focusRobber: null

    Component {
        id: faderComponent
        Fader {
            property var reports: []
            property int presses: 0
            property int releases: 0
            onFaderValueChanged: reports = reports.concat([text_dB])
            onShuttlePressed: presses += 1
            onShuttleReleased: releases += 1
        }
    }

    // The test case itself is not shown; the faders stand in its window.
    function makeFader(start) {
        var f = createTemporaryObject(faderComponent, tc.Window.contentItem);
        verify(f !== null);
        if (start !== undefined)
            f.set_dB = start;
        f.reports = [];
        return f;
    }

    function test_law_data() {
        return [
            { tag: "10", dB: 10, travel: 0 },
            { tag: "0", dB: 0, travel: 0.21 },
            { tag: "-12.5", dB: -12.5, travel: 0.51075 },
            { tag: "-70", dB: -70, travel: 0.98626 },
            { tag: "-99.9", dB: -99.9, travel: 0.996 },
            { tag: "-99.9 text", dB: "-99.9", travel: 0.996 },
            { tag: "-inf", dB: -Infinity, travel: 1 },
            { tag: "-inf. text", dB: "-inf.", travel: 1 },
            { tag: "below -99.9", dB: -120, travel: 1 },
        ];
    }
    function test_law(data) {
        fuzzyCompare(FaderJs.dBtoTravel(data.dB), data.travel, 0.00001);
    }

    function test_inverseLaw_data() {
        return [
            { tag: "top", travel: 0, text: "10.0" },
            { tag: "middle", travel: 0.5, text: "-11.7" },
            { tag: "0 dB", travel: 0.21, text: "0.0" },
            { tag: "lowest", travel: 0.996, text: "-99.9" },
            { tag: "lowest, small error", travel: 0.996004, text: "-99.9" },
            { tag: "just below lowest", travel: 0.996006, text: "-inf." },
            { tag: "bottom", travel: 1, text: "-inf." },
        ];
    }
    function test_inverseLaw(data) {
        compare(FaderJs.levelText(FaderJs.travelToDB(data.travel)), data.text);
    }

    function test_roundTripOfEveryLevel() {
        // Every level the fader writes comes back from its knob position.
        for (var i = -999; i <= 100; ++i) {
            var text = (i / 10).toFixed(1);
            if (text === "-0.0")
                text = "0.0";
            compare(FaderJs.levelText(FaderJs.travelToDB(FaderJs.dBtoTravel(text))), text);
        }
    }

    function test_setLevel_data() {
        return [
            { tag: "number above range", value: 12, text: "10.0" },
            { tag: "number below range", value: -100, text: "-inf." },
            { tag: "number", value: -3.25, text: "-3.3" },
            { tag: "minus zero", value: -0.04, text: "0.0" },
            { tag: "unit's minus infinity", value: "-INF", text: "-inf." },
            { tag: "infinity sign", value: "-\u221e", text: "-inf." },
            { tag: "text of an integer", value: "5", text: "5.0" },
            { tag: "text above range", value: "12", text: "12.0" },
            { tag: "empty text", value: "", text: "0.0" },
            { tag: "no number", value: "ERR", text: "-inf." },
        ];
    }
    function test_setLevel(data) {
        var f = makeFader("-30.0");
        f.set_dB = data.value;
        compare(f.text_dB, data.text);
        compare(f.reports, [data.text], "one report per level");
        var travel = data.text === "-inf." ? 1 : FaderJs.dBtoTravel(data.text);
        fuzzyCompare(f.m_knob.y, f.travelLength * travel, 0.001);
        // The same level again reports nothing.
        f.set_dB = data.value;
        compare(f.reports, [data.text]);
    }

    function test_steps_data() {
        return [
            { tag: "up at top", start: "10.0", up: true, text: "10.0" },
            { tag: "up from -inf.", start: "-INF", up: true, text: "-99.9" },
            { tag: "up to top", start: "9.9", up: true, text: "10.0" },
            { tag: "up", start: "-3.0", up: true, text: "-2.9" },
            { tag: "down at -inf.", start: "-INF", up: false, text: "-inf." },
            { tag: "down from lowest", start: "-99.9", up: false, text: "-inf." },
            { tag: "down through zero", start: "0.0", up: false, text: "-0.1" },
        ];
    }
    function test_steps(data) {
        var f = makeFader(data.start);
        var before = f.text_dB;
        if (data.up)
            f.increment();
        else
            f.decrement();
        compare(f.text_dB, data.text);
        compare(f.reports, before === data.text ? [] : [data.text]);
    }

    function test_typing_data() {
        return [
            { tag: "minus 100", keys: "-100", shown: "-inf.", committed: "-inf." },
            { tag: "minus zero", keys: "-0.0", shown: "0.0", committed: "0.0" },
            { tag: "lone minus", keys: "-", shown: "-", committed: "-inf." },
            { tag: "unfinished number", keys: "-5", shown: "-5", committed: "-5.0" },
            { tag: "letter I", keys: "i", shown: "i", committed: "-inf." },
            { tag: "minus inf", keys: "-inf", shown: "-inf", committed: "-inf." },
            { tag: "refused digit", keys: "123", shown: "1", committed: "1.0" },
            { tag: "top", keys: "10.0", shown: "10.0", committed: "10.0" },
        ];
    }
    function test_typing(data) {
        var f = makeFader("-20.0");
        var field = f.m_text_db;
        field.forceActiveFocus();
        verify(f.textFocus);
        compare(f.presses, 1);
        field.selectAll();
        keyClick(Qt.Key_Delete);
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys.charAt(i));
        compare(f.text_dB, data.shown);
        compare(f.reports, [], "nothing reported while editing");
        keyClick(Qt.Key_Return);
        verify(!f.textFocus);
        compare(f.text_dB, data.committed);
        compare(f.reports, [data.committed]);
        compare(f.releases, 1);
    }

    function test_editEndsWithoutReport_data() {
        return [
            { tag: "Escape after a new level", keys: "-5", key: Qt.Key_Escape },
            { tag: "Enter on an emptied field", keys: "", key: Qt.Key_Return },
        ];
    }
    function test_editEndsWithoutReport(data) {
        var f = makeFader("-20.0");
        var y = f.m_knob.y;
        f.m_text_db.forceActiveFocus();
        f.m_text_db.selectAll();
        keyClick(Qt.Key_Delete);
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys.charAt(i));
        keyClick(data.key);
        verify(!f.textFocus);
        compare(f.text_dB, "-20.0");
        compare(f.reports, []);
        compare(f.m_knob.y, y);
    }

    function test_dragReportsEachStepOnce() {
        var f = makeFader(0);
        var from = f.m_knob.y;
        var to = f.travelLength * FaderJs.dBtoTravel(0.5);
        for (var y = from; y >= to; y -= 0.05)
            f.m_knob.y = y;
        f.m_knob.y = to;
        compare(f.reports, ["0.1", "0.2", "0.3", "0.4", "0.5"]);
    }

    function test_mouseDragAndDoubleClick() {
        var f = makeFader(-10);
        var area = f.m_knob_area;
        var c = area.mapToItem(f, area.width / 2, area.height / 2);
        mousePress(f, c.x, c.y);
        compare(f.presses, 1);
        for (var dy = 5; dy <= 40; dy += 5)
            mouseMove(f, c.x, c.y + dy, -1, Qt.LeftButton);
        mouseRelease(f, c.x, c.y + 40);
        compare(f.releases, 1);
        verify(f.reports.length > 1, "the drag reported its steps");
        verify(Number(f.text_dB) < -10);
        fuzzyCompare(f.m_knob.y, f.travelLength * FaderJs.dBtoTravel(-10) + 40, 6);
        compare(f.reports[f.reports.length - 1], f.text_dB);
        c = area.mapToItem(f, area.width / 2, area.height / 2);
        mouseDoubleClickSequence(f, c.x, c.y);
        compare(f.text_dB, "0.0");
        fuzzyCompare(f.m_knob.y, f.travelLength * 0.21, 0.001);
    }

    function test_resizeAbandonsEdit() {
        var f = makeFader("-6.0");
        f.m_text_db.forceActiveFocus();
        f.m_text_db.selectAll();
        keyClick(Qt.Key_Delete);
        keyClick("3");
        f.height = 300;
        verify(!f.textFocus);
        compare(f.text_dB, "-6.0");
        compare(f.reports, []);
        fuzzyCompare(f.m_knob.y, f.travelLength * FaderJs.dBtoTravel(-6), 0.001);
    }
}
