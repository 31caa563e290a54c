import QtQuick 2.11
import QtGraphicalEffects 1.0
import "EqGraph.js" as EqGraphJs

// EQUALIZER tab of the output detail panel: the response graph with ten
// band handles and one column of selectors per band. Every change is sent
// at once; the selectors follow the model's reports.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property int n: 0
    property int eqFocus: -1
    readonly property var iconColor: ["#356fff", "#66ccff", "#36a16b", "#faf500", "#999999",
        "#ff9900", "#967350", "#ff99a0", "#b5479e", "#ff2800"]
    readonly property var symbols: ["L", "1", "2", "3", "4", "5", "6", "7", "8", "H"]
    readonly property var gainOptions: ["12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1",
        "0", "-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9", "-10", "-11", "-12"]
    readonly property var qOptions: ["0.25", "0.5", "1", "2", "4", "8", "16"]
    readonly property bool lowCut: outputZR4K.anlgoutEqLowcut[n] === true
    readonly property bool highCut: outputZR4K.anlgoutEqHighcut[n] === true
    readonly property bool eqOn: outputZR4K.anlgoutEqEnable[n] === true
    readonly property alias m_graph_area: graphArea
    readonly property alias m_columns: columns
    readonly property alias m_graph: graph

    // Model lists of band k (0 low, 1 .. 8, 9 high).
    function gainList(k) {
        return k === 0 ? outputZR4K.anlgoutEqLowGain : k === 9 ? outputZR4K.anlgoutEqHighGain
            : outputZR4K["anlgoutEq" + k + "Gain"];
    }
    function freqList(k) {
        return k === 0 ? outputZR4K.anlgoutEqLowFreq : k === 9 ? outputZR4K.anlgoutEqHighFreq
            : outputZR4K["anlgoutEq" + k + "Freq"];
    }
    function freqOptions(k) {
        if (k === 0)
            return lowCut ? EqGraphJs.freqList : EqGraphJs.freqList.slice(0, 32);
        if (k === 9)
            return highCut ? EqGraphJs.freqList : EqGraphJs.freqList.slice(33);
        return EqGraphJs.freqList;
    }
    function gainIndexOf(k) {
        var g = parseInt(gainList(k)[n], 10);
        return isNaN(g) ? 12 : Math.max(0, Math.min(24, 12 - g));
    }
    function freqIndexOf(k) {
        var i = EqGraphJs.freqToIndex(freqList(k)[n]);
        if (k === 9 && !highCut)
            i -= 33;
        if (k === 0 && !lowCut)
            i = Math.min(i, 31);
        return Math.max(0, i);
    }
    function column(k) {
        return columns.itemAt(k);
    }
    function setGainFromModel(k) {
        var c = column(k);
        if (c)
            c.gainBox.currentIndex = gainIndexOf(k);
    }
    function setFreqFromModel(k) {
        var c = column(k);
        if (c)
            c.freqBox.currentIndex = freqIndexOf(k);
    }
    function init() {
        for (var k = 0; k < 10; ++k) {
            setGainFromModel(k);
            setFreqFromModel(k);
        }
        eqFocus = -1;
    }
    function sendGain(k, text) {
        if (k === 0)
            outputZR4K.setAnlgoutEqLowGain(n, text);
        else if (k === 9)
            outputZR4K.setAnlgoutEqHighGain(n, text);
        else
            outputZR4K["setAnlgoutEq" + k + "Gain"](n, text);
    }
    function sendFreq(k, text) {
        if (k === 0)
            outputZR4K.setAnlgoutEqLowFreq(n, text);
        else if (k === 9)
            outputZR4K.setAnlgoutEqHighFreq(n, text);
        else
            outputZR4K["setAnlgoutEq" + k + "Freq"](n, text);
    }
    // Shown values of band k, as the selectors hold them.
    function shownGain(k) {
        var c = column(k);
        return c ? parseInt(c.gainBox.currentText, 10) || 0 : 0;
    }
    function shownFreq(k) {
        var c = column(k);
        return c ? parseInt(c.freqBox.currentText, 10) || 1000 : 1000;
    }
    function cutOn(k) {
        return (k === 0 && lowCut) || (k === 9 && highCut);
    }
    // A selector step of the focused band: `dir` +1 moves to the next entry.
    function stepBox(box, dir) {
        var next = box.currentIndex + dir;
        if (next < 0 || next >= box.count)
            return;
        box.currentIndex = next;
        box.activated(next);
    }

    // Reports that arrive while the graph is pressed leave the selectors
    // alone.
    Connections {
        target: outputZR4K
        function onAnlgoutEqLowGainChanged() { if (!dragArea.pressed) root.setGainFromModel(0); }
        function onAnlgoutEqHighGainChanged() { if (!dragArea.pressed) root.setGainFromModel(9); }
        function onAnlgoutEqLowFreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(0); }
        function onAnlgoutEqHighFreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(9); }
        function onAnlgoutEqLowcutChanged() { root.setFreqFromModel(0); }
        function onAnlgoutEqHighcutChanged() { root.setFreqFromModel(9); }
        function onAnlgoutEq1GainChanged() { if (!dragArea.pressed) root.setGainFromModel(1); }
        function onAnlgoutEq2GainChanged() { if (!dragArea.pressed) root.setGainFromModel(2); }
        function onAnlgoutEq3GainChanged() { if (!dragArea.pressed) root.setGainFromModel(3); }
        function onAnlgoutEq4GainChanged() { if (!dragArea.pressed) root.setGainFromModel(4); }
        function onAnlgoutEq5GainChanged() { if (!dragArea.pressed) root.setGainFromModel(5); }
        function onAnlgoutEq6GainChanged() { if (!dragArea.pressed) root.setGainFromModel(6); }
        function onAnlgoutEq7GainChanged() { if (!dragArea.pressed) root.setGainFromModel(7); }
        function onAnlgoutEq8GainChanged() { if (!dragArea.pressed) root.setGainFromModel(8); }
        function onAnlgoutEq1FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(1); }
        function onAnlgoutEq2FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(2); }
        function onAnlgoutEq3FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(3); }
        function onAnlgoutEq4FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(4); }
        function onAnlgoutEq5FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(5); }
        function onAnlgoutEq6FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(6); }
        function onAnlgoutEq7FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(7); }
        function onAnlgoutEq8FreqChanged() { if (!dragArea.pressed) root.setFreqFromModel(8); }
    }

    Rectangle {
        id: graphArea
        objectName: "eqGraphArea"
        x: 45 * root.pt
        y: 69 * root.pt
        width: 611 * root.pt
        height: 265 * root.pt
        color: "black"

        Repeater {
            model: 7
            Rectangle {
                y: index === 6 ? graphArea.height - height : index * graphArea.height / 6
                width: graphArea.width
                height: 1
                color: "#2c2c2c"
            }
        }
        Repeater {
            model: [["15 dB", 0], ["0 dB", 0.5], ["-15 dB", 1]]
            Text {
                x: -width - 4 * root.pt
                y: modelData[1] * graphArea.height - height / 2
                text: modelData[0]
                textFormat: Text.PlainText
                color: "#b4b4b4"
                font.pixelSize: 12 * root.pt
            }
        }

        OutputEqGraph {
            id: graph
            objectName: "panelEqGraph"
            anchors.fill: parent
            opacity: 0.6
            fill: true
            strokeWidth: root.pt
            strokeColor: root.eqOn ? "#41ccff" : "#DDDDDD"
            fillColor: root.eqOn ? "#006396" : "#555555"
            // The curve follows the selectors, so a drag shows at once.
            property int revision: 0
            lowCutFilter: root.lowCut
            highCutFilter: root.highCut
            lowGain: { revision; return root.lowCut ? -12 : root.shownGain(0); }
            highGain: { revision; return root.highCut ? -12 : root.shownGain(9); }
            lowFreq: { revision; return root.shownFreq(0); }
            highFreq: { revision; return root.shownFreq(9); }
            gain1: { revision; return root.shownGain(1); }
            gain2: { revision; return root.shownGain(2); }
            gain3: { revision; return root.shownGain(3); }
            gain4: { revision; return root.shownGain(4); }
            gain5: { revision; return root.shownGain(5); }
            gain6: { revision; return root.shownGain(6); }
            gain7: { revision; return root.shownGain(7); }
            gain8: { revision; return root.shownGain(8); }
            freq1: { revision; return root.shownFreq(1); }
            freq2: { revision; return root.shownFreq(2); }
            freq3: { revision; return root.shownFreq(3); }
            freq4: { revision; return root.shownFreq(4); }
            freq5: { revision; return root.shownFreq(5); }
            freq6: { revision; return root.shownFreq(6); }
            freq7: { revision; return root.shownFreq(7); }
            freq8: { revision; return root.shownFreq(8); }
            q1: outputZR4K.anlgoutEq1Q[root.n] || 0
            q2: outputZR4K.anlgoutEq2Q[root.n] || 0
            q3: outputZR4K.anlgoutEq3Q[root.n] || 0
            q4: outputZR4K.anlgoutEq4Q[root.n] || 0
            q5: outputZR4K.anlgoutEq5Q[root.n] || 0
            q6: outputZR4K.anlgoutEq6Q[root.n] || 0
            q7: outputZR4K.anlgoutEq7Q[root.n] || 0
            q8: outputZR4K.anlgoutEq8Q[root.n] || 0
        }

        // Drags move the focused band: sideways its frequency, up and down
        // its gain, one entry per move event.
        MouseArea {
            id: dragArea
            objectName: "eqDragArea"
            anchors.fill: parent
            property real pressX: 0
            property real pressY: 0
            property int stepsX: 0
            property int stepsY: 0
            onPressed: {
                pressX = mouse.x;
                pressY = mouse.y;
                stepsX = 0;
                stepsY = 0;
            }
            onPositionChanged: {
                var k = root.eqFocus;
                if (k < 0)
                    return;
                var c = root.column(k);
                var sx = Math.trunc((mouse.x - pressX) / (width / 60));
                var sy = Math.trunc((mouse.y - pressY) / (height / 20));
                if (sx > stepsX)
                    root.stepBox(c.freqBox, 1);
                else if (sx < stepsX)
                    root.stepBox(c.freqBox, -1);
                if (!root.cutOn(k)) {
                    if (sy > stepsY)
                        root.stepBox(c.gainBox, 1);
                    else if (sy < stepsY)
                        root.stepBox(c.gainBox, -1);
                }
                stepsX = sx;
                stepsY = sy;
            }
        }

        Repeater {
            id: handles
            model: 10
            EqIcon {
                objectName: "handle" + index
                readonly property real gainShown: { graph.revision; return root.cutOn(index) ? -3 : root.shownGain(index); }
                symbol: root.symbols[index]
                iconColor: root.iconColor[index]
                focused: root.eqFocus === index
                z: focused ? 2 : 1
                x: { graph.revision; return EqGraphJs.freqToTable(root.shownFreq(index)) * graphArea.width / 135 - width / 2; }
                y: graphArea.height / 2 + (graphArea.height / 30) * (-gainShown) - height / 2
                layer.enabled: focused
                layer.effect: Glow {
                    radius: 10
                    spread: 0.2
                    color: "white"
                    opacity: 0.9
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.eqFocus !== index
                    onClicked: root.eqFocus = index
                }
            }
        }
    }

    Rectangle { x: 12 * root.pt; y: 443 * root.pt; width: 645 * root.pt; height: 2 * root.pt; color: "#323232" }
    Text {
        x: 12 * root.pt; y: 443 * root.pt - height - 2 * root.pt
        text: "GAIN"; textFormat: Text.PlainText; color: "#b4b4b4"; font.bold: true
        font.pixelSize: (isMac ? 11 : 12) * root.pt
    }
    Rectangle { x: 12 * root.pt; y: 501 * root.pt; width: 645 * root.pt; height: 2 * root.pt; color: "#323232" }
    Text {
        x: 12 * root.pt; y: 501 * root.pt - height - 2 * root.pt
        text: "FREQ"; textFormat: Text.PlainText; color: "#b4b4b4"; font.bold: true
        font.pixelSize: (isMac ? 11 : 12) * root.pt
    }

    Repeater {
        id: columns
        model: 10
        Item {
            id: col
            objectName: "eqColumn" + index
            readonly property int k: index
            readonly property bool focusedBand: root.eqFocus === k
            readonly property alias gainBox: gainBox
            readonly property alias freqBox: freqBox
            x: (69 + 62 * k - 22) * root.pt
            y: root.height - height - 2 * root.pt
            width: 44 * root.pt
            height: 235 * root.pt
            z: focusedBand ? 2 : 1

            Image {
                anchors.centerIn: parent
                width: 124 * root.pt
                height: parent.height
                visible: col.focusedBand
                source: "Resource/outputSetting/output_EQ_band.svg"
                sourceSize.width: width
            }
            // A click on a column that is not focused focuses its band.
            MouseArea {
                anchors.fill: parent
                enabled: !col.focusedBand
                onClicked: root.eqFocus = col.k
            }
            EqIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 23 * root.pt - height / 2
                symbol: root.symbols[col.k]
                iconColor: root.iconColor[col.k]
                focused: col.focusedBand
            }
            EqComboBox {
                id: gainBox
                objectName: "gainBox"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 42 * root.pt
                enabled: col.focusedBand
                visible: !root.cutOn(col.k)
                incrementReverse: true
                model: root.gainOptions
                onActivated: root.sendGain(col.k, root.gainOptions[index])
                onCurrentIndexChanged: graph.revision += 1
            }
            EqComboBox {
                id: freqBox
                objectName: "freqBox"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 100 * root.pt
                enabled: col.focusedBand
                text: "Hz"
                leftRoation: 270
                rightRoation: 90
                model: root.freqOptions(col.k)
                onActivated: root.sendFreq(col.k, model[index])
                onCurrentIndexChanged: graph.revision += 1
                // The list of the low and high bands follows their cut.
                onModelChanged: root.setFreqFromModel(col.k)
            }
            EqComboBox {
                id: qBox
                objectName: "qBox"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 158 * root.pt
                visible: col.k >= 1 && col.k <= 8
                enabled: col.focusedBand
                text: "Q"
                leftSource: "Resource/Q2.svg"
                rightSource: "Resource/Q1.svg"
                leftRoation: 0
                model: root.qOptions
                currentIndex: col.k >= 1 && col.k <= 8
                    ? (outputZR4K["anlgoutEq" + col.k + "Q"][root.n] || 0) : 0
                onActivated: outputZR4K["setAnlgoutEq" + col.k + "Q"](root.n, root.qOptions[index])
            }
            Item {
                visible: col.k === 0 || col.k === 9
                anchors.horizontalCenter: parent.horizontalCenter
                y: 171 * root.pt
                width: 50 * root.pt
                height: 25 * root.pt
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -height
                    text: col.k === 0 ? "LOW CUT" : "HIGH CUT"
                    textFormat: Text.PlainText
                    color: "#b4b4b4"
                    font.pixelSize: 10 * root.pt
                }
                Rectangle {
                    objectName: "cutSwitch"
                    anchors.fill: parent
                    color: root.cutOn(col.k) ? "#007cff" : "#959595"
                    Text {
                        anchors.centerIn: parent
                        text: root.cutOn(col.k) ? "ON" : "OFF"
                        textFormat: Text.PlainText
                        color: root.cutOn(col.k) ? "white" : "black"
                        font.bold: true
                        font.pixelSize: 12 * root.pt
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: col.focusedBand
                        onClicked: {
                            if (col.k === 0)
                                outputZR4K.setAnlgoutEqLowcut(root.n, !root.lowCut);
                            else
                                outputZR4K.setAnlgoutEqHighcut(root.n, !root.highCut);
                        }
                    }
                }
            }
            // Clears the focus of the band.
            MouseArea {
                objectName: "unfocusStrip"
                enabled: col.focusedBand
                width: 124 * root.pt
                height: 36 * root.pt
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - 10 * root.pt - height / 2
                onClicked: root.eqFocus = -1
            }
        }
    }

    Component.onCompleted: init()
}
