.pragma library

// Position law of the faders: level (dB) at each breakpoint and the knob's
// travel there (0 at the top, 1 at the bottom). Between breakpoints the law
// is linear.
var dBs = [10, 5, 0, -5, -10, -20, -30, -40, -50, -60, -99.9, -Infinity];
var travels = [0, 0.095, 0.21, 0.358, 0.476, 0.615, 0.738, 0.866, 0.925, 0.983, 0.996, 1];
// Breakpoints (indices into travels) that the scale draws a gauge line at; 0 dB
// has a line of its own.
var scaleLines = [0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11];

// Lowest finite level; below it the level is minus infinity.
var minimumDB = -99.9;

function dBtoTravel(level) {
    var v = Number(level);
    if (v === minimumDB)
        return travels[10];
    // A finite level below the lowest one lies at the bottom like minus
    // infinity; a text that is no number as well.
    for (var i = 1; i <= 10; ++i) {
        if (v > dBs[i])
            return (v - dBs[i]) / (dBs[i - 1] - dBs[i]) * (travels[i - 1] - travels[i]) + travels[i];
    }
    return 1;
}

function travelToDB(travel) {
    var rounded = Math.round(travel * 100000) / 100000;
    if (rounded > travels[10])
        return -Infinity;
    if (rounded === travels[10])
        return minimumDB;
    for (var i = 1; i <= 10; ++i) {
        if (travel < travels[i])
            return (travel - travels[i]) / (travels[i - 1] - travels[i]) * (dBs[i - 1] - dBs[i]) + dBs[i];
    }
    return minimumDB;
}

// A level as the faders write it: one decimal, "-inf." for minus infinity.
function levelText(level) {
    if (level === -Infinity)
        return "-inf.";
    var t = Number(level).toFixed(1);
    return t === "-0.0" ? "0.0" : t;
}

// The level a value text stands for in group moves: -100 for minus infinity
// and for a text that is no level.
function groupLevel(text) {
    var t = String(text);
    if (t.indexOf("-inf.") === 0 || t.charAt(0) === "-" && (t.charAt(1) === "i" || t.charAt(1) === "I"))
        return -100;
    var v = Number(t);
    return isNaN(v) || t === "" ? -100 : v;
}

// A value text as the unit takes it.
function wireText(text) {
    return String(text).replace("-inf.", "-INF");
}
