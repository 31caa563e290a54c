import QtQuick 2.11
import QtGraphicalEffects 1.0
import "kzqml"
import "EqGraph.js" as EqGraphJs

// The EQUALIZER tab of the input detail panel: low band (shelf or low cut),
// two peaking bands and a high band, edited with lists, arrows or by
// dragging on the curve.
Item {
    id: root
    objectName: "inputSettingEq"
    readonly property real pt: window_base.ptNoWide
    property int ch: 0
    property int eqFocus: -1
    property real pressedX: 0
    property real pressedY: 0
    property int oldXDistIndex: 0
    property int oldYDistIndex: 0
    readonly property alias m_graph: graph
    readonly property alias m_graph_area: graphArea

    readonly property var gainList: {
        var l = [];
        for (var g = 12; g >= -12; --g)
            l.push(String(g));
        return l;
    }
    readonly property var freqList: EqGraphJs.freqList
    readonly property var freqLowList: EqGraphJs.freqList.slice(0, 32)
    readonly property var freqHighList: EqGraphJs.freqList.slice(33)
    readonly property var qList: ["0.25", "0.5", "1", "2", "4", "8", "16"]
    readonly property var bandNames: ["L", "1", "2", "H"]
    readonly property var bandColors: ["#356fff", "#66ccff", "#b5479e", "#ff2800"]

    function at(list, fallback) {
        return list !== undefined && ch < list.length ? list[ch] : fallback;
    }
    function gainIndex(text) {
        var v = parseInt(text, 10);
        return 12 - (isNaN(v) ? 0 : v);
    }
    readonly property bool m_lowcut: at(inputZR4K.anlginEqLowcut, false)
    readonly property bool m_enable: at(inputZR4K.anlginEqEnable, false)

    function gainListOf(band) { return bands.itemAt(band).m_gain; }
    function freqListOf(band) { return bands.itemAt(band).m_freq; }
    function bandReady(band) { return bands.count > band && bands.itemAt(band) !== null; }

    // Every list takes its position from the model.
    function init() {
        if (!bandReady(3))
            return;
        for (var b = 0; b < 4; ++b)
            bands.itemAt(b).fromModel();
        eqFocus = -1;
    }

    function sendGain(band, text) {
        switch (band) {
        case 0: inputZR4K.setAnlginEqLowGain(ch, text); break;
        case 1: inputZR4K.setAnlginEqLowMidGain(ch, text); break;
        case 2: inputZR4K.setAnlginEqHighMidGain(ch, text); break;
        default: inputZR4K.setAnlginEqHighGain(ch, text); break;
        }
    }
    function sendFreq(band, text) {
        switch (band) {
        case 0: inputZR4K.setAnlginEqLowFreq(ch, text); break;
        case 1: inputZR4K.setAnlginEqLowMidFreq(ch, text); break;
        case 2: inputZR4K.setAnlginEqHighMidFreq(ch, text); break;
        default: inputZR4K.setAnlginEqHighFreq(ch, text); break;
        }
    }
    function sendQ(band, text) {
        if (band === 1)
            inputZR4K.setAnlginEqLowMidQ(ch, text);
        else
            inputZR4K.setAnlginEqHighMidQ(ch, text);
    }

    function listGain(band) {
        if (!bandReady(band))
            return 0;
        var v = parseInt(gainListOf(band).currentText, 10);
        return isNaN(v) ? 0 : v;
    }
    function listFreq(band) {
        if (!bandReady(band))
            return 1000;
        var v = parseInt(freqListOf(band).currentText, 10);
        return isNaN(v) ? 1000 : v;
    }

    // The graph.
    Rectangle {
        id: graphFrame
        x: 10 * root.pt
        y: 29 * root.pt
        width: 611 * root.pt
        height: 265 * root.pt
        color: "black"
        Repeater {
            model: 7
            Rectangle {
                y: (index + 0.5) * graphFrame.height / 7 - 0.5
                width: graphFrame.width
                height: 1
                color: "#2c2c2c"
            }
        }
        Repeater {
            model: [{ t: "15 dB", r: 0.5 }, { t: "0 dB", r: 3.5 }, { t: "-15 dB", r: 6.5 }]
            Text {
                objectName: "eqScaleCaption"
                x: -width - 4 * root.pt
                y: modelData.r * graphFrame.height / 7 - height / 2
                text: modelData.t
                color: "#b4b4b4"
                font.pixelSize: 11 * root.pt
            }
        }
        InputEqGraph {
            id: graph
            objectName: "eqTabGraph"
            anchors.fill: parent
            opacity: 0.6
            fill: true
            strokeColor: root.m_enable ? "#41ccff" : "#DDDDDD"
            fillColor: root.m_enable ? "#006396" : "#555555"
            strokeWidth: 1 * root.pt
            lowCutFilter: root.m_lowcut
            lowGain: root.m_lowcut ? -12 : root.listGain(0)
            lowFreq: root.listFreq(0)
            lowMidGain: root.listGain(1)
            lowMidFreq: root.listFreq(1)
            lowMidQ: root.at(inputZR4K.anlginEqLowMidQ, 0)
            highMidGain: root.listGain(2)
            highMidFreq: root.listFreq(2)
            highMidQ: root.at(inputZR4K.anlginEqHighMidQ, 0)
            highGain: root.listGain(3)
            highFreq: root.listFreq(3)
        }
        MouseArea {
            id: graphArea
            objectName: "eqGraphArea"
            anchors.fill: parent
            onPressed: {
                root.pressedX = mouse.x;
                root.pressedY = mouse.y;
                root.oldXDistIndex = 0;
                root.oldYDistIndex = 0;
            }
            onPositionChanged: root.dragTo(mouse.x, mouse.y)
        }
        // Band markers.
        Repeater {
            id: markers
            model: 4
            EqIcon {
                objectName: "eqIcon" + root.bandNames[index]
                readonly property int gain: index === 0 && root.m_lowcut ? -3 : root.listGain(index)
                symbol: root.bandNames[index]
                iconColor: root.bandColors[index]
                focused: root.eqFocus === index
                z: focused ? 2 : 1
                x: EqGraphJs.freqToTable(root.listFreq(index)) * graphFrame.width / 135 - width / 2
                y: graphFrame.height / 2 + graphFrame.height / 30 * (-gain) - height / 2
                layer.enabled: focused
                layer.effect: Glow {
                    radius: 10 * root.pt
                    spread: 0.2
                    color: "white"
                    opacity: 0.9
                    samples: 17
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.eqFocus !== index
                    onClicked: root.eqFocus = index
                }
            }
        }
    }

    // Drag on the graph: one list entry per move event in each direction.
    function dragTo(mx, my) {
        if (eqFocus < 0)
            return;
        var w = graphFrame.width, h = graphFrame.height;
        var dx = mx - pressedX, dy = my - pressedY;
        var xi = dx >= 0 ? Math.floor(dx / (w / 60)) : Math.ceil(dx / (w / 60));
        var yi = dy >= 0 ? Math.floor(dy / (h / 20)) : Math.ceil(dy / (h / 20));
        var band = eqFocus;
        if (xi > oldXDistIndex)
            freqListOf(band).step(1);
        else if (xi < oldXDistIndex)
            freqListOf(band).step(-1);
        oldXDistIndex = xi;
        if (band !== 0 || !m_lowcut) {
            if (yi > oldYDistIndex)
                gainListOf(band).step(1);
            else if (yi < oldYDistIndex)
                gainListOf(band).step(-1);
        }
        oldYDistIndex = yi;
    }

    Row {
        x: 10 * root.pt
        y: 320 * root.pt
        spacing: 4 * root.pt
        Repeater {
            id: bands
            model: 4
            Item {
                id: bandArea
                objectName: "eqBand" + root.bandNames[index]
                readonly property int myEqFocus: index
                readonly property bool focused: root.eqFocus === myEqFocus
                readonly property alias m_gain: gainBox
                readonly property alias m_freq: freqBox
                readonly property alias m_q: qBox
                width: 150 * root.pt
                height: 235 * root.pt

                function fromModel() {
                    var gain, freq;
                    switch (myEqFocus) {
                    case 0: gain = root.at(inputZR4K.anlginEqLowGain, "0"); freq = root.at(inputZR4K.anlginEqLowFreq, "32"); break;
                    case 1: gain = root.at(inputZR4K.anlginEqLowMidGain, "0"); freq = root.at(inputZR4K.anlginEqLowMidFreq, "32"); break;
                    case 2: gain = root.at(inputZR4K.anlginEqHighMidGain, "0"); freq = root.at(inputZR4K.anlginEqHighMidFreq, "32"); break;
                    default: gain = root.at(inputZR4K.anlginEqHighGain, "0"); freq = root.at(inputZR4K.anlginEqHighFreq, "18000"); break;
                    }
                    gainBox.currentIndex = root.gainIndex(gain);
                    var fi = EqGraphJs.freqToIndex(String(freq));
                    if (myEqFocus === 3)
                        fi -= 33;
                    // A frequency outside the low band's list stands at its end.
                    freqBox.currentIndex = Math.max(0, Math.min(freqBox.count - 1, fi));
                }

                Image {
                    anchors.fill: parent
                    visible: bandArea.focused
                    source: "Resource/inputSetting/input_EQ_band.svg"
                    sourceSize.width: width
                    sourceSize.height: height
                }
                MouseArea {
                    objectName: "bandFocusArea"
                    anchors.fill: parent
                    enabled: !bandArea.focused
                    onClicked: root.eqFocus = bandArea.myEqFocus
                }
                Text {
                    x: 8 * root.pt
                    y: 6 * root.pt
                    text: root.bandNames[index]
                    color: root.bandColors[index]
                    font.bold: true
                    font.pixelSize: 16 * root.pt
                }
                Text { x: 60 * root.pt; y: 17 * root.pt; text: "GAIN"; color: "#b4b4b4"; font.pixelSize: 10 * root.pt }
                Text { x: 60 * root.pt; y: 77 * root.pt; text: "FREQ"; color: "#b4b4b4"; font.pixelSize: 10 * root.pt }
                EqComboBox {
                    id: gainBox
                    objectName: "gainList"
                    x: 51 * root.pt + 9 * root.pt
                    y: 30 * root.pt
                    text: "dB"
                    enabled: bandArea.focused
                    visible: !(index === 0 && root.m_lowcut)
                    model: root.gainList
                    incrementReverse: true
                    onActivated: root.sendGain(bandArea.myEqFocus, root.gainList[index])
                }
                EqComboBox {
                    id: freqBox
                    objectName: "freqList"
                    x: 51 * root.pt + 9 * root.pt
                    y: 90 * root.pt
                    text: "Hz"
                    enabled: bandArea.focused
                    model: index === 0 ? root.freqLowList : (index === 3 ? root.freqHighList : root.freqList)
                    onActivated: root.sendFreq(bandArea.myEqFocus, model[index])
                }
                EqComboBox {
                    id: qBox
                    objectName: "qList"
                    x: 51 * root.pt + 9 * root.pt
                    y: 150 * root.pt
                    text: "Q"
                    enabled: bandArea.focused
                    visible: index === 1 || index === 2
                    model: root.qList
                    currentIndex: index === 1 ? root.at(inputZR4K.anlginEqLowMidQ, 0) : root.at(inputZR4K.anlginEqHighMidQ, 0)
                    onActivated: root.sendQ(bandArea.myEqFocus, root.qList[index])
                }
                Rectangle {
                    objectName: "lowCutButton"
                    visible: index === 0
                    enabled: bandArea.focused
                    x: 40 * root.pt
                    y: 145 * root.pt
                    width: 70 * root.pt
                    height: 40 * root.pt
                    radius: 3 * root.pt
                    color: root.m_lowcut ? "#007cff" : "#959595"
                    Text {
                        anchors.centerIn: parent
                        horizontalAlignment: Text.AlignHCenter
                        text: "LOW CUT\n" + (root.m_lowcut ? "ON" : "OFF")
                        font.bold: true
                        font.pixelSize: 11 * root.pt
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: inputZR4K.setAnlginEqLowcut(root.ch, !root.m_lowcut)
                    }
                }
                // Ends the focus on the band.
                MouseArea {
                    objectName: "bandCloseStrip"
                    enabled: bandArea.focused
                    x: 0
                    y: parent.height - 36 * root.pt
                    width: parent.width
                    height: 36 * root.pt
                    onClicked: root.eqFocus = -1
                }
            }
        }
    }

    // Unit reports move the lists while the graph is not dragged.
    Connections {
        target: inputZR4K
        function onAnlginEqLowGainChanged() { root.report(0); }
        function onAnlginEqLowFreqChanged() { root.report(0); }
        function onAnlginEqLowcutChanged() { root.report(0); }
        function onAnlginEqLowMidGainChanged() { root.report(1); }
        function onAnlginEqLowMidFreqChanged() { root.report(1); }
        function onAnlginEqHighMidGainChanged() { root.report(2); }
        function onAnlginEqHighMidFreqChanged() { root.report(2); }
        function onAnlginEqHighGainChanged() { root.report(3); }
        function onAnlginEqHighFreqChanged() { root.report(3); }
    }
    function report(band) {
        if (graphArea.pressed || !bandReady(band))
            return;
        bands.itemAt(band).fromModel();
    }
    Component.onCompleted: init()
}
