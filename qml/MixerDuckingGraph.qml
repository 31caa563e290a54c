import QtQuick 2.11

// The ducking envelope: level drops to the attenuation, holds, and recovers
// over the release time.
Canvas {
    id: root
    property int attenuate: -24
    property real time: 5
    readonly property real infdB: -40
    property color strokeColor: "#007cff"
    property color gaugeColor: "#505050"
    property real ptSize: window_base.ptSize

    readonly property real xDuckingEnd: width * 30 / 100
    readonly property real xReleaseEnd: width * (30 + time * 12 + 6) / 100
    readonly property real yDucking: attenuate < -24 ? height : height * (-attenuate) / (-infdB)

    onAttenuateChanged: requestPaint()
    onTimeChanged: requestPaint()
    onStrokeColorChanged: requestPaint()
    onHeightChanged: requestPaint()
    onWidthChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d");
        ctx.reset();
        ctx.strokeStyle = gaugeColor;
        ctx.lineWidth = 1;
        ctx.beginPath();
        ctx.moveTo(0, yDucking);
        ctx.lineTo(width * 0.12, yDucking);
        ctx.moveTo(xDuckingEnd, yDucking);
        ctx.lineTo(width, yDucking);
        ctx.moveTo(width * 0.09, 0);
        ctx.lineTo(xReleaseEnd, 0);
        ctx.stroke();

        ctx.strokeStyle = strokeColor;
        ctx.lineWidth = 1.5 * ptSize;
        ctx.beginPath();
        ctx.moveTo(0, 0);
        ctx.lineTo(width * 0.09, 0);
        ctx.lineTo(width * 0.12, yDucking);
        ctx.lineTo(xDuckingEnd, yDucking);
        ctx.lineTo(xReleaseEnd, 0);
        ctx.lineTo(width, 0);
        ctx.stroke();
    }
}
