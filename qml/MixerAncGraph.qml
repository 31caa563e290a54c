import QtQuick 2.11

// The noise compensator's gain over the ambient level: flat at the minimum
// gain, rising with the ratio, flat at the maximum gain.
Canvas {
    id: root
    property int maxGain: 10
    property int minGain: -15
    property real ratio: 0.5
    readonly property real maxGainGpaph: 20
    readonly property real maxXGpaph: 43
    property color strokeColor: "#007cff"
    property color gaugeColor: "#505050"
    property real ptSize: window_base.ptSize

    readonly property real yMin: height * (maxGainGpaph - minGain) / (2 * maxGainGpaph)
    readonly property real yMax: height * (maxGainGpaph - maxGain) / (2 * maxGainGpaph)
    readonly property real x1: width * (maxXGpaph + minGain * ratio) / (2 * maxXGpaph)
    readonly property real x2: width * (maxXGpaph + maxGain * ratio) / (2 * maxXGpaph)

    onMaxGainChanged: requestPaint()
    onMinGainChanged: requestPaint()
    onRatioChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onHeightChanged: requestPaint()
    onWidthChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d");
        ctx.reset();
        ctx.strokeStyle = gaugeColor;
        ctx.lineWidth = 1;
        ctx.beginPath();
        ctx.moveTo(0, yMax);
        ctx.lineTo(x2, yMax);
        ctx.moveTo(x1, yMin);
        ctx.lineTo(width, yMin);
        ctx.stroke();

        ctx.strokeStyle = strokeColor;
        ctx.lineWidth = 1.5 * ptSize;
        ctx.beginPath();
        ctx.moveTo(0, yMin);
        ctx.lineTo(x1, yMin);
        ctx.lineTo(x2, yMax);
        ctx.lineTo(width, yMax);
        ctx.stroke();
    }
}
