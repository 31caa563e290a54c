import QtQuick 2.11
import "EqGraph.js" as EqGraphJs

// Response of an output equaliser: low shelf or low cut, eight peaking
// bands, high shelf or high cut.
Canvas {
    id: root
    property int lowGain: 12
    property int lowFreq: 1600
    property int gain1: -6
    property int gain2: -6
    property int gain3: -6
    property int gain4: -6
    property int gain5: -6
    property int gain6: -6
    property int gain7: -6
    property int gain8: -6
    property int freq1: 32
    property int freq2: 32
    property int freq3: 32
    property int freq4: 32
    property int freq5: 32
    property int freq6: 32
    property int freq7: 32
    property int freq8: 32
    property int q1: 6
    property int q2: 6
    property int q3: 6
    property int q4: 6
    property int q5: 6
    property int q6: 6
    property int q7: 6
    property int q8: 6
    property int highGain: -10
    property int highFreq: 18000
    property bool lowCutFilter: false
    property bool highCutFilter: false
    property color strokeColor: "#000"
    property color fillColor: "#000"
    property real strokeWidth: 1
    property bool fill: false

    readonly property int kEQ_GRAPH_SCALE_X_DOT: EqGraphJs.kEQ_GRAPH_SCALE_X_DOT
    readonly property int kY_DOT: EqGraphJs.kY_DOT
    readonly property int kEQ_GRAPH_SCALE_Y_DB: EqGraphJs.kEQ_GRAPH_SCALE_Y_DB
    readonly property int kEQ_GRAPH_SCALE_Y_DOT: EqGraphJs.kEQ_GRAPH_SCALE_Y_DOT
    readonly property int kEQ_GRAPH_CENTER: EqGraphJs.kEQ_GRAPH_CENTER

    function bands() {
        var gains = [gain1, gain2, gain3, gain4, gain5, gain6, gain7, gain8];
        var freqs = [freq1, freq2, freq3, freq4, freq5, freq6, freq7, freq8];
        var qs = [q1, q2, q3, q4, q5, q6, q7, q8];
        // The owner passes the gain to draw: -12 for a cut that is on, 0 to
        // leave a band out.
        var list = [[EqGraphJs.sEqTableLow[lowCutFilter ? 2 : 0], lowGain, lowFreq]];
        for (var i = 0; i < 8; ++i) {
            var q = Math.max(0, Math.min(6, qs[i]));
            list.push([EqGraphJs.sEqTableMid[q], gains[i], freqs[i]]);
        }
        list.push([EqGraphJs.sEqTableHigh[highCutFilter ? 1 : 0], highGain, highFreq]);
        return list;
    }

    // Dots above the zero line at graph point 1 .. 135.
    function calcEqGraph(position) {
        return EqGraphJs.curveAt(bands(), position);
    }

    onPaint: EqGraphJs.paintCurve(getContext("2d"), width, height, bands(), strokeColor, fillColor,
        strokeWidth, fill)

    onLowGainChanged: requestPaint()
    onLowFreqChanged: requestPaint()
    onGain1Changed: requestPaint()
    onGain2Changed: requestPaint()
    onGain3Changed: requestPaint()
    onGain4Changed: requestPaint()
    onGain5Changed: requestPaint()
    onGain6Changed: requestPaint()
    onGain7Changed: requestPaint()
    onGain8Changed: requestPaint()
    onFreq1Changed: requestPaint()
    onFreq2Changed: requestPaint()
    onFreq3Changed: requestPaint()
    onFreq4Changed: requestPaint()
    onFreq5Changed: requestPaint()
    onFreq6Changed: requestPaint()
    onFreq7Changed: requestPaint()
    onFreq8Changed: requestPaint()
    onQ1Changed: requestPaint()
    onQ2Changed: requestPaint()
    onQ3Changed: requestPaint()
    onQ4Changed: requestPaint()
    onQ5Changed: requestPaint()
    onQ6Changed: requestPaint()
    onQ7Changed: requestPaint()
    onQ8Changed: requestPaint()
    onHighGainChanged: requestPaint()
    onHighFreqChanged: requestPaint()
    onLowCutFilterChanged: requestPaint()
    onHighCutFilterChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onStrokeWidthChanged: requestPaint()
    onFillColorChanged: requestPaint()
    onFillChanged: requestPaint()
}
