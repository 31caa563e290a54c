import QtQuick 2.11
import "EqGraph.js" as EqGraphJs

// Response of an input equaliser: low shelf or low cut, two peaking bands and
// a high shelf.
Canvas {
    id: root
    property int lowGain: 12
    property int lowFreq: 1600
    property int lowMidGain: -6
    property int lowMidFreq: 32
    property int lowMidQ: 6
    property int highMidGain: 12
    property int highMidFreq: 18000
    property int highMidQ: 0
    property int highGain: -10
    property int highFreq: 18000
    property bool lowCutFilter: false
    property color strokeColor: "#000"
    property real strokeWidth: 1
    property color fillColor: "#000"
    property bool fill: false

    readonly property int kEQ_GRAPH_SCALE_X_DOT: EqGraphJs.kEQ_GRAPH_SCALE_X_DOT
    readonly property int kY_DOT: EqGraphJs.kY_DOT
    readonly property int kEQ_GRAPH_SCALE_Y_DB: EqGraphJs.kEQ_GRAPH_SCALE_Y_DB
    readonly property int kEQ_GRAPH_SCALE_Y_DOT: EqGraphJs.kEQ_GRAPH_SCALE_Y_DOT
    readonly property int kEQ_GRAPH_CENTER: EqGraphJs.kEQ_GRAPH_CENTER

    function qRow(q) {
        return EqGraphJs.sEqTableMid[Math.max(0, Math.min(6, q))];
    }
    function bands() {
        return [
            [EqGraphJs.sEqTableLow[lowCutFilter ? 1 : 0], lowGain, lowFreq],
            [qRow(lowMidQ), lowMidGain, lowMidFreq],
            [qRow(highMidQ), highMidGain, highMidFreq],
            [EqGraphJs.sEqTableHigh[0], highGain, highFreq],
        ];
    }

    // Dots above the zero line at graph point 1 .. 135.
    function calcEqGraph(position) {
        return EqGraphJs.curveAt(bands(), position);
    }

    onPaint: EqGraphJs.paintCurve(getContext("2d"), width, height, bands(), strokeColor, fillColor,
        strokeWidth, fill)

    onLowGainChanged: requestPaint()
    onLowFreqChanged: requestPaint()
    onLowMidGainChanged: requestPaint()
    onLowMidFreqChanged: requestPaint()
    onLowMidQChanged: requestPaint()
    onHighMidGainChanged: requestPaint()
    onHighMidFreqChanged: requestPaint()
    onHighMidQChanged: requestPaint()
    onHighGainChanged: requestPaint()
    onHighFreqChanged: requestPaint()
    onLowCutFilterChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onStrokeWidthChanged: requestPaint()
    onFillColorChanged: requestPaint()
    onFillChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
}
