import QtQuick 2.11
import ".."

// Vertical meter of a strip with its held-peak read-out and peak lamp.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property real m_real_dB: -60.1
    readonly property alias m_meter: meter
    property string m_peak_text: "---"
    width: 46 * pt
    height: 480 * pt

    InputTextDB {
        objectName: "meterReadout"
        m_text: root.m_peak_text
    }
    InputPeak {
        objectName: "meterPeakLamp"
        x: 28 * root.pt
        y: 46 * root.pt
        width: 10 * root.pt
        height: 10 * root.pt
        m_f_peak: meter.currentpeakdB > -0.1
    }
    Rectangle {
        x: 28 * root.pt
        y: 62 * root.pt
        width: 10 * root.pt
        height: 398 * root.pt
        gradient: window_base.meterBackgroundGradient
        border.color: "black"
        border.width: 1
    }
    Meter {
        id: meter
        x: 29 * root.pt
        y: 63 * root.pt
        width: 8 * root.pt
        height: 396 * root.pt
        real_dB: root.m_real_dB
        onCurrentpeakdBChanged: {
            var t = currentpeakdB.toFixed(1);
            root.m_peak_text = t === "-60.1" ? "---" : (t === "-0.0" ? "0.0" : t);
        }
    }
}
