import QtQuick 2.11

// Pentagon header of a send strip: a rectangle whose lower edge comes to a
// point in the middle.
Canvas {
    id: root
    property string m_html5_color: "rgb(56,56,115)"

    onM_html5_colorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d");
        ctx.reset();
        ctx.fillStyle = m_html5_color;
        ctx.beginPath();
        ctx.moveTo(0, 0);
        ctx.lineTo(width, 0);
        ctx.lineTo(width, height * 46 / 63);
        ctx.lineTo(width / 2, height);
        ctx.lineTo(0, height * 46 / 63);
        ctx.closePath();
        ctx.fill();
    }
}
