import QtQuick 2.11
import ".."

// A level meter with its held-peak read-out and peak lamp.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property real m_real_dB: -99.9
    property color m_dg_color: "silver"
    readonly property alias m_meter: meter

    width: 46 * pt

    function resetParam() {
        meter.resetParam();
    }

    MixTextDB {
        x: 0
        y: 0
        m_text: meter.text_dB
        m_dbtext_color: root.m_dg_color
    }
    InputPeak {
        objectName: "mixMeterPeak"
        x: 18 * root.pt
        y: 56 * root.pt
        width: 10 * root.pt
        height: 10 * root.pt
        m_f_peak: meter.currentpeakdB > -0.1
    }
    Rectangle {
        x: 18 * root.pt
        y: 72 * root.pt
        width: 10 * root.pt
        height: root.height - y
        gradient: window_base.meterBackgroundGradient
        border.color: "black"
        border.width: 1 * root.pt
        Meter {
            id: meter
            objectName: "mixMeterMeter"
            anchors.fill: parent
            anchors.margins: 1 * root.pt
            real_dB: root.m_real_dB
        }
    }
}
