import QtQuick 2.11
import QtQuick.Window 2.11
import QtTest 1.2
import "qrc:/"
import "qrc:/kzqml"
import "qrc:/EqGraph.js" as EqGraph

// The equaliser curve library, the output response graph, the stepped
// selector and the band handle.
TestCase {
    id: tc
    name: "EqGraph"
    when: windowShown

    // Components are shown in a window of their own.
    Window {
        id: host
        width: 400
        height: 300
        visible: true
    }

    // The components read the window-wide scale factor.
    property QtObject window_base: QtObject {
        property real ptSize: 1
        property real height: 748
    }

    function initTestCase() {
        tryVerify(function () { return host.visible && host.active !== undefined; });
        waitForRendering(host.contentItem);
    }

    function test_freqToIndex_data() {
        return [
            { tag: "32", s: "32", index: 0 },
            { tag: "40", s: "40", index: 1 },
            { tag: "1000", s: "1000", index: 25 },
            { tag: "1600", s: "1600", index: 31 },
            { tag: "1800", s: "1800", index: 33 },
            { tag: "17000", s: "17000", index: 62 },
            { tag: "18000", s: "18000", index: 63 },
            { tag: "empty", s: "", index: 63 },
            { tag: "1k", s: "1k", index: 63 },
            { tag: "1000.0", s: "1000.0", index: 63 },
            { tag: "number", s: 1000, index: 63 },
        ];
    }
    function test_freqToIndex(data) {
        compare(EqGraph.freqToIndex(data.s), data.index);
    }

    function test_freqList() {
        compare(EqGraph.freqList.length, 64);
        for (var i = 0; i < 64; ++i)
            compare(EqGraph.freqToIndex(EqGraph.freqList[i]), i, EqGraph.freqList[i]);
    }

    function test_freqToTable_data() {
        return [
            { tag: "20", f: 20, p: 9 },
            { tag: "32", f: 32, p: 9 },
            { tag: "33", f: 33, p: 13 },
            { tag: "1000", f: 1000, p: 76 },
            { tag: "1900", f: 1900, p: 89 },
            { tag: "3000", f: 3000, p: 98 },
            { tag: "18000", f: 18000, p: 133 },
            { tag: "18500", f: 18500, p: 134 },
            { tag: "19000", f: 19000, p: 134 },
            { tag: "20000", f: 20000, p: 135 },
        ];
    }
    function test_freqToTable(data) {
        compare(EqGraph.freqToTable(data.f), data.p);
    }

    function near(actual, expected, tolerance, what) {
        verify(Math.abs(actual - expected) <= tolerance,
            what + ": " + actual + " is not " + expected);
    }

    // Stated values of every row: [table, row, [[entry, value], ...]].
    function test_tableAnchors_data() {
        return [
            { tag: "low shelf", t: "low", r: 0, anchors: [[0, 120], [141, 120], [180, 116.51],
                [202, 92.33], [216, 60], [220, 50], [240, 12.39], [260, 1.23], [290, 0.01], [291, 0], [404, 0]] },
            { tag: "input low cut", t: "low", r: 1, anchors: [[0, 1676.25], [186, 141.75], [190, 109.53],
                [198, 55.49], [202, 36.15], [210, 12.7], [220, 2.37], [240, 0.02], [245, 0.01], [246, 0]] },
            { tag: "output low cut", t: "low", r: 2, anchors: [[0, 2671.3], [127, 986.01], [191, 136.73],
                [198, 56.11], [202, 27.36], [210, 3.94], [220, 0.13], [227, 0.01], [228, 0]] },
            { tag: "high shelf", t: "high", r: 0, anchors: [[0, 0], [116, 0], [150, 2.1], [180, 37.6],
                [189, 60], [202, 91.07], [220, 114.37], [240, 119.65], [261, 119.99], [262, 120], [404, 120]] },
            { tag: "Q 0.25", t: "mid", r: 0, anchors: [[202, 122.18], [203, 121.94], [207, 116.35],
                [212, 100.5], [222, 55.94], [242, 5.37], [130, 0], [131, 0.01], [273, 0.01], [274, 0]] },
            { tag: "Q 1", t: "mid", r: 2, anchors: [[202, 120.7], [204, 112.12], [207, 76.75],
                [212, 23.92], [222, 6.09], [242, 1.35]] },
            { tag: "Q 2", t: "mid", r: 3, anchors: [[202, 120.2], [201, 120.19], [205, 64.01], [207, 26.49]] },
            { tag: "Q 8", t: "mid", r: 5, anchors: [[201, 118.66], [202, 118.66], [203, 74.5],
                [180, 1.09], [195, 1.88], [196, 2.0]] },
            { tag: "Q 16", t: "mid", r: 6, anchors: [[201, 119.7], [202, 119.7], [203, 44.04],
                [196, 0], [197, 0.05], [206, 0.05], [207, 0]] },
        ];
    }
    function test_tableAnchors(data) {
        var tables = { low: EqGraph.sEqTableLow, mid: EqGraph.sEqTableMid, high: EqGraph.sEqTableHigh };
        var row = tables[data.t][data.r];
        compare(row.length, 405);
        for (var i = 0; i < data.anchors.length; ++i)
            near(row[data.anchors[i][0]], data.anchors[i][1], 1e-9, "entry " + data.anchors[i][0]);
    }

    // Shelves and cuts never turn back; the peaking rows keep their
    // stated width at 60 and above, their non-zero stretch and their
    // symmetry.
    function test_tableShapes() {
        var sign = function(row, from, to, dir) {
            for (var i = from; i < to; ++i)
                verify((row[i + 1] - row[i]) * dir >= -1e-9, "turn at " + i);
        };
        sign(EqGraph.sEqTableLow[0], 0, 404, -1);
        sign(EqGraph.sEqTableLow[1], 0, 404, -1);
        sign(EqGraph.sEqTableLow[2], 0, 404, -1);
        sign(EqGraph.sEqTableHigh[0], 0, 404, 1);
        for (var e = 0; e < 405; ++e)
            compare(EqGraph.sEqTableHigh[1][e], EqGraph.sEqTableLow[2][404 - e]);
        // Straight stretches of the cuts.
        for (e = 0; e < 186; ++e)
            near(EqGraph.sEqTableLow[1][e] - EqGraph.sEqTableLow[1][e + 1], 8.25, 1e-9, "input cut " + e);
        for (e = 0; e < 191; ++e)
            near(EqGraph.sEqTableLow[2][e] - EqGraph.sEqTableLow[2][e + 1], 13.27, 1e-9, "output cut " + e);

        // [first entry at 60 or more, last, first non-zero, last, mirrored about 202]
        var bells = [[183, 221, 131, 273, true], [192, 212, 92, 312, true], [196, 208, 125, 279, true],
            [198, 205, 110, 294, false], [200, 203, 129, 275, false], [200, 203, 133, 271, false],
            [201, 202, 197, 206, false]];
        for (var r = 0; r < 7; ++r) {
            var row = EqGraph.sEqTableMid[r];
            var b = bells[r];
            for (e = 0; e < 405; ++e) {
                compare(row[e] >= 60, e >= b[0] && e <= b[1], "row " + r + " entry " + e + " at 60");
                compare(row[e] > 0, e >= b[2] && e <= b[3], "row " + r + " entry " + e + " non-zero");
            }
            for (var k = 0; k <= 200; ++k) {
                if (b[4])
                    compare(row[202 - k], row[202 + k], "row " + r + " mirror " + k);
                else
                    near(row[201 - k], row[202 + k], 0.12, "row " + r + " mirror " + k);
            }
        }
    }

    Component {
        id: graphComponent
        OutputEqGraph {
            width: 135
            height: 76
            lowGain: 0
            highGain: 0
            gain1: 0
            gain2: 0
            gain3: 0
            gain4: 0
            gain5: 0
            gain6: 0
            gain7: 0
            gain8: 0
        }
    }

    // Curve values in dots above the zero line.
    function test_curve_data() {
        return [
            { tag: "peak +12 Q 1 at 1000", props: { gain1: 12, freq1: 1000, q1: 2 }, p: 76, dots: 39 * 120.7 * 12 / 1800 },
            { tag: "peak beside its centre", props: { gain1: 12, freq1: 1000, q1: 2 }, p: 78, dots: 39 * 112.12 * 12 / 1800 },
            { tag: "low shelf +12 at 1000", props: { lowGain: 12, lowFreq: 1000 }, p: 76, dots: 39 * 92.33 * 12 / 1800 },
            { tag: "low cut at 1000", props: { lowGain: -12, lowFreq: 1000, lowCutFilter: true }, p: 76, dots: -7.1136 },
            { tag: "low cut far below", props: { lowGain: -12, lowFreq: 1000, lowCutFilter: true }, p: 1, dots: -39 },
            { tag: "low cut left out", props: { lowGain: 0, lowFreq: 1000, lowCutFilter: true, gain1: 12, freq1: 1000, q1: 2 }, p: 76, dots: 39 * 120.7 * 12 / 1800 },
            { tag: "high cut at 1000", props: { highGain: -12, highFreq: 1000, highCutFilter: true }, p: 76, dots: -7.1136 },
            { tag: "high shelf -10 at 18000", props: { highGain: -10, highFreq: 18000 }, p: 133, dots: -39 * 91.07 * 10 / 1800 },
            { tag: "ten bands clamped", props: { lowGain: 12, lowFreq: 1000, highGain: 12, highFreq: 1000,
                gain1: 12, gain2: 12, gain3: 12, gain4: 12, gain5: 12, gain6: 12, gain7: 12, gain8: 12,
                freq1: 1000, freq2: 1000, freq3: 1000, freq4: 1000, freq5: 1000, freq6: 1000, freq7: 1000, freq8: 1000 },
              p: 76, dots: 39 },
            { tag: "flat", props: {}, p: 50, dots: 0 },
        ];
    }
    function test_curve(data) {
        var g = createTemporaryObject(graphComponent, host.contentItem, data.props);
        verify(g !== null);
        near(g.calcEqGraph(data.p), data.dots, 0.001, data.tag);
    }

    // A drawing context that records the path.
    function recorder() {
        var calls = [];
        var rec = function (name) {
            return function () { calls.push([name].concat(Array.prototype.slice.call(arguments))); };
        };
        return { calls: calls, reset: rec("reset"), beginPath: rec("beginPath"), moveTo: rec("moveTo"),
                 lineTo: rec("lineTo"), closePath: rec("closePath"), fill: rec("fill"), stroke: rec("stroke") };
    }

    function test_paintPath_data() {
        return [
            { tag: "stroke only", fill: false },
            { tag: "filled", fill: true },
        ];
    }
    // Filled, the path starts and ends on the zero line at the edges;
    // otherwise it starts at the curve's first point on the left edge.
    function test_paintPath(data) {
        var ctx = recorder();
        var bands = [[EqGraph.sEqTableMid[2], 12, 1000]];
        EqGraph.paintCurve(ctx, 270, 152, bands, "red", "blue", 1, data.fill);
        var names = ctx.calls.map(function (c) { return c[0]; });
        var y1 = (38 - EqGraph.curveAt(bands, 1)) * 152 / 76;
        var lines = ctx.calls.filter(function (c) { return c[0] === "lineTo"; });
        compare(names[0], "reset");
        compare(names[names.length - 1], "stroke");
        compare(ctx.strokeStyle, "red");
        compare(ctx.lineJoin, "round");
        if (data.fill) {
            compare(ctx.calls[2], ["moveTo", 0, 76]);
            compare(lines[0], ["lineTo", 0, y1]);
            compare(lines.length, 1 + 134 + 1);
            compare(lines[lines.length - 1], ["lineTo", 270, 76]);
            verify(names.indexOf("closePath") > 0 && names.indexOf("fill") > names.indexOf("closePath"));
        } else {
            compare(ctx.calls[2], ["moveTo", 0, y1]);
            compare(lines.length, 134);
            compare(lines[lines.length - 1], ["lineTo", 270, (38 - EqGraph.curveAt(bands, 135)) * 152 / 76]);
            verify(names.indexOf("fill") < 0);
        }
        // The peak at point 76 is drawn 31.38 dots above the zero line.
        var peak = lines.filter(function (c) { return c[1] === 76 * 2; })[0];
        verify(Math.abs(peak[2] - (38 - 31.382) * 2) < 0.01, "peak at " + peak[2]);
    }

    Component {
        id: comboComponent
        EqComboBox {
            property var activations: []
            model: ["12", "11", "10", "0", "-12"]
            onActivated: activations = activations.concat([index])
        }
    }

    function test_toKiro_data() {
        return [
            { tag: "1000", s: "1000", shown: "1.0k" },
            { tag: "2200", s: "2200", shown: "2.2k" },
            { tag: "12000", s: "12000", shown: "12.0k" },
            { tag: "16000", s: "16000", shown: "16.0k" },
            { tag: "800", s: "800", shown: "800" },
            { tag: "900", s: "900", shown: "900" },
            { tag: "0.25", s: "0.25", shown: "0.25" },
            { tag: "4500", s: "4500", shown: "4.5k" },
        ];
    }
    function test_toKiro(data) {
        var c = createTemporaryObject(comboComponent, host.contentItem);
        compare(c.toKiro(data.s), data.shown);
    }

    // [incrementReverse, start index, arrow, expected index, activations]
    function test_arrows_data() {
        return [
            { tag: "gain left lowers", reverse: true, start: 1, arrow: "left", index: 2, emitted: [2] },
            { tag: "gain right raises", reverse: true, start: 1, arrow: "right", index: 0, emitted: [0] },
            { tag: "gain left at -12", reverse: true, start: 4, arrow: "left", index: 4, emitted: [] },
            { tag: "gain right at +12", reverse: true, start: 0, arrow: "right", index: 0, emitted: [] },
            { tag: "freq right next", reverse: false, start: 1, arrow: "right", index: 2, emitted: [2] },
            { tag: "freq left previous", reverse: false, start: 1, arrow: "left", index: 0, emitted: [0] },
            { tag: "freq left at start", reverse: false, start: 0, arrow: "left", index: 0, emitted: [] },
        ];
    }
    function test_arrows(data) {
        var c = createTemporaryObject(comboComponent, host.contentItem,
            { x: 60, y: 20, incrementReverse: data.reverse, currentIndex: data.start });
        compare(c.activations, [], "setting the index emits nothing");
        var arrow = findChild(c, data.arrow + "Arrow");
        verify(arrow.visible);
        mouseClick(arrow);
        compare(c.currentIndex, data.index);
        compare(c.activations, data.emitted);
    }

    function test_disabledHasNoArrows() {
        var c = createTemporaryObject(comboComponent, host.contentItem, { x: 60, enabled: false, currentIndex: 1 });
        verify(!findChild(c, "leftArrow").visible);
        verify(!findChild(c, "rightArrow").visible);
        compare(c.contentItem.text, "11");
    }

    function test_comboShowsShortText() {
        var c = createTemporaryObject(comboComponent, host.contentItem, { model: EqGraph.freqList, currentIndex: 61 });
        compare(c.contentItem.text, "16.0k");
        compare(c.contentItem.textFormat, Text.PlainText);
    }

    Component {
        id: iconComponent
        EqIcon { symbol: "L" }
    }
    function test_icon() {
        var icon = createTemporaryObject(iconComponent, host.contentItem);
        compare(icon.width, 26);
        compare(icon.color.toString(), "#356fff");
        compare(icon.border.width, 1);
        icon.focused = true;
        compare(icon.width, 30);
        compare(icon.border.color.toString(), "#ffffff");
        compare(icon.border.width, 3);
    }
}
