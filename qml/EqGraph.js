.pragma library

// Frequency mappings and precomputed response curves of the equaliser
// graphs. Every curve row holds 405 entries: entry i is the band's response
// at i - 202 graph points from the band's own frequency, in units where 120
// stands for the band's full gain. Drawing is table lookup only.

var freqList = ["32", "40", "50", "60", "70", "80", "90", "100", "125", "150", "175", "200",
    "225", "250", "300", "350", "400", "450", "500", "600", "700", "800", "850", "900", "950",
    "1000", "1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000",
    "2200", "2400", "2600", "2800", "3000", "3200", "3400", "3600", "3800", "4000", "4500",
    "5000", "5500", "6000", "6500", "7000", "7500", "8000", "9000", "10000", "11000", "12000",
    "13000", "14000", "15000", "16000", "17000", "18000"];

// Index of a reported frequency text in freqList. Only the exact texts of
// 32 .. 17000 are found; anything else stands for the top entry, 18000.
function freqToIndex(s) {
    for (var i = 0; i < freqList.length - 1; ++i) {
        if (s === freqList[i])
            return i;
    }
    return freqList.length - 1;
}

var kTableThresholds = [
    [32, 9], [40, 13], [50, 17], [60, 21], [70, 24], [80, 27], [90, 29], [100, 31], [125, 35],
    [150, 39], [175, 42], [200, 45], [225, 47], [250, 49], [300, 52], [350, 55], [400, 58],
    [450, 60], [500, 62], [600, 66], [700, 69], [800, 72], [850, 73], [900, 74], [950, 75],
    [1000, 76], [1100, 78], [1200, 80], [1300, 81], [1400, 83], [1500, 84], [1600, 85],
    [1700, 86], [1800, 87], [1900, 89], [2000, 90], [2200, 91], [2400, 93], [2600, 95],
    [2800, 96], [3000, 98], [3200, 99], [3400, 100], [3600, 101], [3800, 102], [4000, 103],
    [4500, 105], [5000, 107], [5500, 109], [6000, 111], [6500, 113], [7000, 114], [7500, 115],
    [8000, 117], [9000, 119], [10000, 121], [11000, 123], [12000, 125], [13000, 126],
    [14000, 128], [15000, 129], [16000, 130], [17000, 131], [18000, 133], [19000, 134]];

// Position (1 .. 135) of a frequency in hertz on the graph's axis of
// 45 points per decade from 20 Hz.
function freqToTable(freq) {
    for (var i = 0; i < kTableThresholds.length; ++i) {
        if (freq <= kTableThresholds[i][0])
            return kTableThresholds[i][1];
    }
    return 135;
}

var kRowLength = 405;
var kCenter = 202;

// A row drawn through anchor points [entry, value] in ascending entry order:
// straight between anchors, the first value before the first anchor and the
// last one after the last anchor.
function rowFromAnchors(anchors) {
    var row = new Array(kRowLength);
    var a = 0;
    for (var i = 0; i < kRowLength; ++i) {
        while (a + 1 < anchors.length && anchors[a + 1][0] <= i)
            ++a;
        var p = anchors[a];
        if (i <= anchors[0][0]) {
            row[i] = anchors[0][1];
        } else if (a + 1 >= anchors.length) {
            row[i] = p[1];
        } else if (i === p[0]) {
            row[i] = p[1];
        } else {
            var q = anchors[a + 1];
            row[i] = p[1] + (q[1] - p[1]) * (i - p[0]) / (q[0] - p[0]);
        }
    }
    return row;
}

// A cut row: a straight slope from `start` falling by `step` per entry
// through entry `straightEnd`, then the bend through the anchors.
function cutRow(start, step, straightEnd, bend) {
    var row = rowFromAnchors([[straightEnd, start - step * straightEnd]].concat(bend));
    for (var i = 0; i <= straightEnd; ++i)
        row[i] = start - step * i;
    return row;
}

// A bell from its right half (entry 202 + k for the anchors [k, value]),
// mirrored about entry 202, or about the midpoint of 201 and 202 when
// `halfStep` is set. `overrides` sets single entries afterwards.
function bellRow(rightHalf, halfStep, overrides) {
    var right = rowFromAnchors(rightHalf);
    var row = new Array(kRowLength);
    for (var i = 0; i < kRowLength; ++i) {
        var k = i >= kCenter ? i - kCenter : (halfStep ? kCenter - 1 - i : kCenter - i);
        row[i] = k < kRowLength ? right[k] : 0;
    }
    if (overrides) {
        for (var o = 0; o < overrides.length; ++o)
            row[overrides[o][0]] = overrides[o][1];
    }
    return row;
}

var sEqTableLow = [
    // Low shelf.
    rowFromAnchors([[141, 120], [180, 116.51], [202, 92.33], [216, 60], [220, 50],
        [240, 12.39], [260, 1.23], [290, 0.01], [291, 0]]),
    // Low cut of the input equaliser.
    cutRow(1676.25, 8.25, 186, [[190, 109.53], [198, 55.49], [202, 36.15], [210, 12.7],
        [220, 2.37], [240, 0.02], [245, 0.01], [246, 0]]),
    // Low cut of the output equaliser.
    cutRow(2671.3, 13.27, 191, [[198, 56.11], [202, 27.36], [210, 3.94], [220, 0.13],
        [227, 0.01], [228, 0]])
];

var sEqTableHigh = [
    // High shelf.
    rowFromAnchors([[116, 0], [150, 2.1], [180, 37.6], [189, 60], [202, 91.07], [220, 114.37],
        [240, 119.65], [261, 119.99], [262, 120]]),
    // High cut of the output equaliser: the exact mirror of its low cut.
    sEqTableLow[2].slice().reverse()
];

var sEqTableMid = [
    // Q 0.25
    bellRow([[0, 122.18], [1, 121.94], [2, 121.23], [3, 120.05], [5, 116.35], [10, 100.5],
        [20, 55.94], [40, 5.37], [71, 0.01], [72, 0]], false),
    // Q 0.5
    bellRow([[0, 121.11], [1, 120.25], [2, 117.7], [3, 113.59], [5, 101.46], [10, 60.92],
        [20, 13.65], [40, 4.11], [110, 0.01], [111, 0]], false),
    // Q 1
    bellRow([[0, 120.7], [1, 118.49], [2, 112.12], [3, 102.3], [5, 76.75], [10, 23.92],
        [20, 6.09], [40, 1.35], [77, 0.01], [78, 0]], false),
    // Q 2
    bellRow([[0, 120.2], [1, 108.06], [2, 87.47], [3, 64.01], [5, 26.49], [10, 4.68],
        [20, 3.48], [40, 1.33], [92, 0.01], [93, 0]], true, [[201, 120.19], [109, 0]]),
    // Q 4
    bellRow([[0, 119.99], [1, 94.33], [2, 58.76], [3, 29.83], [5, 6.59], [10, 3.52],
        [20, 2.42], [40, 0.54], [73, 0.01], [74, 0]], true, [[201, 119.98], [128, 0]]),
    // Q 8: a narrow bell on a low, broad skirt.
    bellRow([[0, 118.66], [1, 74.5], [2, 29.99], [3, 8.7], [5, 2.03], [6, 1.88], [10, 1.76],
        [20, 1.21], [21, 1.09], [40, 0.27], [69, 0.01], [70, 0]], true, [[196, 2.0], [132, 0]]),
    // Q 16
    bellRow([[0, 119.7], [1, 44.04], [2, 5.96], [3, 0.3], [4, 0.05], [5, 0]], true)
];

var kEQ_GRAPH_SCALE_X_DOT = 135;
var kY_DOT = 76;
var kEQ_GRAPH_SCALE_Y_DB = 15;
var kEQ_GRAPH_SCALE_Y_DOT = 39;
var kEQ_GRAPH_CENTER = 202;

// Curve value in dots above the zero line at graph point p for bands given
// as [row, gain in whole dB, frequency in Hz]; clamped to +-39 dots.
function curveAt(bands, p) {
    return curveOfPlaced(placeBands(bands), p);
}

// The bands as [row, gain, entry offset]: the offset of graph point p in a
// band's row is p plus the band's offset. A drawing places the bands once
// instead of once per point.
function placeBands(bands) {
    var placed = new Array(bands.length);
    for (var b = 0; b < bands.length; ++b)
        placed[b] = [bands[b][0], bands[b][1], kEQ_GRAPH_CENTER - freqToTable(bands[b][2])];
    return placed;
}

function curveOfPlaced(placed, p) {
    var s = 0;
    for (var b = 0; b < placed.length; ++b) {
        var band = placed[b];
        var entry = p + band[2];
        var row = band[0];
        if (entry >= 0 && entry < row.length)
            s += row[entry] * band[1];
    }
    var v = kEQ_GRAPH_SCALE_Y_DOT * s / (120 * kEQ_GRAPH_SCALE_Y_DB);
    return Math.max(-kEQ_GRAPH_SCALE_Y_DOT, Math.min(kEQ_GRAPH_SCALE_Y_DOT, v));
}

// Draws the curve of `bands` on a 2D context of the given size.
function paintCurve(ctx, width, height, bands, strokeColor, fillColor, lineWidth, filled) {
    ctx.reset();
    ctx.strokeStyle = strokeColor;
    ctx.fillStyle = fillColor;
    ctx.lineWidth = lineWidth;
    ctx.lineJoin = "round";
    ctx.beginPath();
    var placed = placeBands(bands);
    var yOf = function(p) {
        return (38 - curveOfPlaced(placed, p)) * height / kY_DOT;
    };
    if (filled) {
        ctx.moveTo(0, height / 2);
        ctx.lineTo(0, yOf(1));
    } else {
        ctx.moveTo(0, yOf(1));
    }
    for (var p = 2; p <= kEQ_GRAPH_SCALE_X_DOT; ++p)
        ctx.lineTo(p * width / kEQ_GRAPH_SCALE_X_DOT, yOf(p));
    if (filled) {
        ctx.lineTo(width, height / 2);
        ctx.closePath();
        ctx.fill();
    }
    ctx.stroke();
}
