.pragma library

// Scale of the level meters: level (dB) at each breakpoint and where it
// stands (0 at the top, 1 at the bottom). Between breakpoints the scale is
// linear; below the lowest breakpoint a level lies under the bottom.
var dBs = [0, -3, -6, -9, -12, -15, -18, -21, -24, -30, -36, -42, -48, -54, -60];
var travels = [0, 0.0714, 0.14285, 0.21428, 0.28571, 0.35714, 0.42857, 0.5, 0.57142, 0.64285,
    0.71428, 0.78571, 0.85714, 0.92857, 1];

// Levels from the floor up are taken at one decimal.
function dBtoTravel(level, floor) {
    var x = level;
    if (x >= floor)
        x = Number(x.toFixed(1));
    for (var i = 1; i < dBs.length; ++i) {
        if (x >= dBs[i])
            return (x - dBs[i]) / (dBs[i - 1] - dBs[i]) * (travels[i - 1] - travels[i]) + travels[i];
    }
    return 1.11;
}
