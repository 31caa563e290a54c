import QtQuick 2.11

// Pentagon headers of the send strips, one canvas for the whole row: each
// header is a rectangle whose lower edge comes to a point in the middle.
// Slot i starts at i * m_pitch + m_inset and is m_pentaWidth wide; its
// colour is m_colors[i], and an empty colour leaves the slot blank.
Canvas {
    id: root
    property var m_colors: []
    property real m_pitch: 0
    property real m_inset: 0
    property real m_pentaWidth: width

    onM_colorsChanged: requestPaint()
    onM_pitchChanged: requestPaint()
    onM_insetChanged: requestPaint()
    onM_pentaWidthChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d");
        ctx.reset();
        var w = m_pentaWidth;
        var h = height;
        for (var i = 0; i < m_colors.length; ++i) {
            if (!m_colors[i])
                continue;
            ctx.save();
            ctx.translate(i * m_pitch + m_inset, 0);
            ctx.fillStyle = m_colors[i];
            ctx.beginPath();
            ctx.moveTo(0, 0);
            ctx.lineTo(w, 0);
            ctx.lineTo(w, h * 46 / 63);
            ctx.lineTo(w / 2, h);
            ctx.lineTo(0, h * 46 / 63);
            ctx.closePath();
            ctx.fill();
            ctx.restore();
        }
    }
}
