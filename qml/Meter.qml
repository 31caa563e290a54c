import QtQuick 2.11
import "Meter.js" as MeterJs

// Level meter: a bar on a fixed scale from 0 dB at the top to -60 dB at the
// bottom that falls at a fixed speed, and a thin bar holding the highest
// recent level for 3 s. The embedding component sizes it, draws the
// background and may turn it.
Item {
    id: root
    objectName: "meter"

    property real real_dB: -60.1
    property string text_dB: "---"
    property real currentpeakdB: -60.1
    property real currentdB: -60.1
    property real tmp_dB: -60.1
    property real decay_dB: -60.1
    property real currentpeaklife: 0
    property real peaklifeherashi: 0
    // The scale's breakpoints (dB) and where each stands as a fraction of
    // the height from the top; every meter shows the one table.
    readonly property var dBs: MeterJs.dBs
    readonly property var travels: MeterJs.travels
    property real decaySpeed: 15
    // A third: the held peak lasts 3 s.
    property real lifefactor: 0.3333333333333333
    readonly property real meter_minimum_value: -60.1
    readonly property real maxpeaklife: 10 * 1000
    property real timeinterval: 50
    property alias peakBarHeight: peakBar.height

    // Where the two bars stand (tops in pixels from the meter's top); set
    // when the meter is complete.
    property real barTop: 0
    property real peakTop: 0
    readonly property alias m_timer: timer

    clip: true

    function inputLevel(v) {
        return v > 0 ? 0 : Number(v.toFixed(1));
    }

    onReal_dBChanged: tmp_dB = inputLevel(real_dB)
    onLifefactorChanged: resetParam()
    onText_dBChanged: {
        if (text_dB === "-0.0")
            text_dB = "0.0";
    }
    Component.onCompleted: resetParam()

    function dBtoTravel(arg_real_dB) {
        return MeterJs.dBtoTravel(arg_real_dB, meter_minimum_value);
    }

    function updatedB(arg_real_dB) {
        var v = arg_real_dB;
        currentdB = Math.max(decay_dB > v ? decay_dB : v, meter_minimum_value);
        barTop = (height - 1) * dBtoTravel(currentdB);
        currentpeaklife -= peaklifeherashi;
        if (currentdB >= currentpeakdB || currentpeaklife < 0.1) {
            currentpeaklife = maxpeaklife;
            currentpeakdB = currentdB;
            var t = currentdB.toFixed(1);
            text_dB = t === "-60.1" ? "---" : t;
            peakTop = (height - 1) * dBtoTravel(currentpeakdB);
        }
        decay_dB = currentdB - decaySpeed * timeinterval / 1000;
    }

    function resetParam() {
        currentpeakdB = meter_minimum_value;
        currentdB = meter_minimum_value;
        decay_dB = meter_minimum_value;
        currentpeaklife = maxpeaklife;
        peaklifeherashi = maxpeaklife * lifefactor * timeinterval / 1000;
        text_dB = "---";
        tmp_dB = inputLevel(real_dB);
        barTop = height * 1.11;
        peakTop = height * 1.11;
    }

    Timer {
        id: timer
        interval: root.timeinterval
        repeat: true
        running: true
        onTriggered: root.updatedB(root.tmp_dB)
    }

    // The bar uncovers from below a gradient as tall as the meter, so each
    // colour stays at its level.
    Item {
        id: levelBar
        objectName: "meterLevelBar"
        y: root.barTop
        width: root.width
        height: Math.max(0, root.height - root.barTop)
        clip: true
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.height
            gradient: window_base.meterGradient
        }
    }

    Item {
        id: peakBar
        objectName: "meterPeakBar"
        y: root.peakTop
        width: root.width
        height: 4 * window_base.ptSize
        clip: true
        Rectangle {
            y: -peakBar.y
            width: parent.width
            height: root.height
            gradient: window_base.meterGradient
        }
    }
}
