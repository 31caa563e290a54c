import QtQuick 2.11

// Static compressor curve: input level from -48 dB (left) to 0 dB (right),
// output level from 0 dB (top) to -48 dB (bottom).
Canvas {
    id: root
    property real ratio: 1
    property int threshold: -32
    property color strokeColor: "#000"
    property real strokeWidth: 1
    property color fillColor: "#000"
    readonly property real maxdB: 48

    onRatioChanged: requestPaint()
    onThresholdChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onStrokeWidthChanged: requestPaint()
    onFillColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    // Output level at 0 dB input, as a y position.
    function endY(w, h) {
        if (ratio > 100)
            return -threshold * h / maxdB;
        return (-threshold + threshold / ratio) * h / maxdB;
    }
    function kneeX(w) {
        return (maxdB + threshold) * w / maxdB;
    }
    function kneeY(h) {
        return -threshold * h / maxdB;
    }

    onPaint: {
        var ctx = getContext("2d");
        var w = width, h = height;
        ctx.reset();
        ctx.beginPath();
        ctx.moveTo(0, h);
        ctx.lineTo(kneeX(w), kneeY(h));
        ctx.lineTo(w, endY(w, h));
        ctx.lineTo(w, h);
        ctx.closePath();
        ctx.fillStyle = fillColor;
        ctx.fill();
        ctx.lineWidth = strokeWidth;
        ctx.strokeStyle = strokeColor;
        ctx.stroke();
    }
}
