import QtQuick 2.11
import QtTest 1.2
import "qrc:/"

// The meter's scale, fall, peak hold and read-out, driven tick by tick.
TestCase {
    id: tc
    name: "Meter"
    when: windowShown

    property QtObject window_base: QtObject {
        property real ptSize: 1
        property Gradient meterGradient: Gradient {
            GradientStop { position: 0.12; color: "#f4ff0b" }
            GradientStop { position: 0.3; color: "#00d700" }
        }
    }

    Component {
        id: meterComponent
        Meter {
            width: 8
            height: 397
        }
    }

    function makeMeter(level) {
        var m = createTemporaryObject(meterComponent, tc);
        verify(m !== null);
        m.m_timer.stop();
        m.real_dB = level;
        return m;
    }
    function ticks(m, n) {
        for (var i = 0; i < n; ++i)
            m.updatedB(m.tmp_dB);
    }
    function barHeight(m) {
        return findChild(m, "meterLevelBar").height;
    }

    function test_scale_data() {
        return [
            { tag: "0 dB", dB: 0, travel: 0 },
            { tag: "-10 dB", dB: -10, travel: 0.21428 + 1 / 3 * (0.28571 - 0.21428) },
            { tag: "-24 dB", dB: -24, travel: 0.57142 },
            { tag: "-27 dB", dB: -27, travel: (0.57142 + 0.64285) / 2 },
            { tag: "-60 dB", dB: -60, travel: 1 },
            { tag: "floor", dB: -60.1, travel: 1.11 },
            { tag: "between floor and -60", dB: -60.04, travel: 1 },
            { tag: "far below", dB: -120, travel: 1.11 },
        ];
    }
    function test_scale(data) {
        var m = makeMeter(-60.1);
        fuzzyCompare(m.dBtoTravel(data.dB), data.travel, 0.00001);
    }

    // The scale's table is offered read-only, and the meter places its bars
    // by it.
    function test_scaleTable() {
        var m = makeMeter(-60.1);
        var dBs = [0, -3, -6, -9, -12, -15, -18, -21, -24, -30, -36, -42, -48, -54, -60];
        var travels = [0, 0.0714, 0.14285, 0.21428, 0.28571, 0.35714, 0.42857, 0.5, 0.57142,
                       0.64285, 0.71428, 0.78571, 0.85714, 0.92857, 1];
        compare(m.dBs, dBs);
        compare(m.travels, travels);
        for (var i = 0; i < dBs.length; ++i)
            fuzzyCompare(m.dBtoTravel(m.dBs[i]), m.travels[i], 1e-9, "breakpoint " + dBs[i]);
        var names = ["dBs", "travels"];
        for (var k = 0; k < names.length; ++k) {
            var refused = false;
            try {
                m[names[k]] = [1];
            } catch (e) {
                refused = true;
            }
            verify(refused, names[k] + " is read-only");
        }
        compare(m.dBs, dBs);
    }

    function test_steadyLevel_data() {
        return [
            { tag: "-10 dB", level: -10, text: "-10.0", top: (397 - 1) * (0.21428 + 1 / 3 * (0.28571 - 0.21428)) },
            { tag: "above 0 dB", level: 3.2, text: "0.0", top: 0 },
            { tag: "just below 0 dB", level: -0.04, text: "0.0", top: 0 },
            { tag: "rounded to the floor", level: -60.08, text: "---", top: 396 * 1.11 },
            { tag: "-60 dB", level: -60.0, text: "-60.0", top: 396 },
        ];
    }
    function test_steadyLevel(data) {
        var m = makeMeter(data.level);
        compare(m.text_dB, "---");
        ticks(m, 1);
        compare(m.text_dB, data.text);
        fuzzyCompare(m.barTop, data.top, 0.01);
        compare(m.peakTop, m.barTop);
        compare(barHeight(m), Math.max(0, 397 - m.barTop));
        ticks(m, 100);
        compare(m.text_dB, data.text, "a steady level keeps its read-out");
    }

    function test_oneLevelAboveFloorShowsOnePixel() {
        var m = makeMeter(-60.0);
        ticks(m, 1);
        compare(barHeight(m), 1);
        m.real_dB = -60.08;
        ticks(m, 1);
        compare(barHeight(m), 0);
    }

    function test_fallAndPeakHold() {
        var m = makeMeter(-10);
        ticks(m, 1);
        m.real_dB = -120;
        ticks(m, 1);
        fuzzyCompare(m.currentdB, -10.75, 0.0001);
        ticks(m, 58);
        compare(m.text_dB, "-10.0", "the peak holds for 3 s");
        ticks(m, 1);
        compare(m.text_dB, "-55.0", "then jumps to the bar's level");
        compare(m.peakTop, m.barTop);
        ticks(m, 6);
        verify(barHeight(m) > 0, "still falling after 66 ticks");
        ticks(m, 1);
        compare(barHeight(m), 0, "empty after 67 ticks");
        ticks(m, 52);
        compare(m.text_dB, "-55.0");
        ticks(m, 1);
        compare(m.text_dB, "---");
    }

    function test_higherLevelRenewsPeak() {
        var m = makeMeter(-20);
        ticks(m, 1);
        m.real_dB = -30;
        ticks(m, 30);
        m.real_dB = -6;
        ticks(m, 1);
        compare(m.text_dB, "-6.0");
        compare(m.currentpeakdB, -6);
    }

    function test_resetWhileLevelPresent() {
        var m = makeMeter(-3);
        ticks(m, 1);
        m.real_dB = -40;
        ticks(m, 2);
        m.resetParam();
        compare(m.text_dB, "---");
        ticks(m, 1);
        compare(m.text_dB, "-40.0", "no held peak from before");
        fuzzyCompare(m.currentdB, -40, 0.0001);
        fuzzyCompare(m.barTop, 396 * m.dBtoTravel(-40), 0.01);
    }

    function test_timerTicksOnItsOwn() {
        var m = createTemporaryObject(meterComponent, tc);
        m.real_dB = -12;
        tryCompare(m, "text_dB", "-12.0", 2000);
        verify(m.m_timer.running);
        compare(m.m_timer.interval, 50);
    }
}
