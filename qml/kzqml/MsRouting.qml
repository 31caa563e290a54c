import QtQuick 2.11
import ".."
import "A1lib.js" as A1lib

// The ROUTING page: twelve source rows (mixes, Dante inputs, analog inputs)
// crossed by eight output columns (Dante outputs, analog outputs). A dot on
// a source's row in an output's column marks the source routed there; a
// click routes a source, a double-click disconnects the output.
Rectangle {
    id: root
    objectName: "msRouting"
    readonly property real pt: window_base.ptSize
    color: "black"

    readonly property int mixCount: 12
    readonly property int m_outputCount: 8
    readonly property real yoko_haba: 36
    readonly property real yoko_sukima: 2
    readonly property real yoko_offset: 10
    readonly property real ue_sukima: 3
    readonly property real ue_label: 18
    readonly property real outport_haba: 57
    readonly property real outport_sukima: 6
    readonly property real outport_onestep: outport_haba + outport_sukima

    // Routed source row per output column; negative while no mark is shown.
    property var outToMix: [-10, -1, -2, -3, -4, -5, -6, -7]
    property int outToMixDummy: 0

    function rowY(s) {
        return ue_sukima + ue_label + s * (yoko_haba + yoko_sukima) + Math.floor(s / 4) * yoko_offset;
    }
    // The source row at a height on the grid, or -1 between rows.
    function rowAt(y) {
        for (var s = 0; s < mixCount; ++s) {
            var top = rowY(s) * pt;
            if (y >= top && y < top + yoko_haba * pt)
                return s;
        }
        return -1;
    }
    function columnX(p) {
        return 386 + p * outport_onestep;
    }
    function rowShown(s) {
        if (s < 4)
            return s < window_base.g_num_mix_strip;
        if (s < 8)
            return s - 4 < window_base.g_num_input_dante;
        return s - 8 < window_base.g_num_input_strip;
    }
    function columnShown(p) {
        return p < 4 ? p < window_base.g_num_output_dante : p - 4 < window_base.g_num_output_strip;
    }
    function sourceName(s) {
        var v = s < 4 ? mixZR4K.mixName[s] : (s < 8 ? inputZR4K.danteinName[s - 4] : inputZR4K.anlginName[s - 8]);
        return v === undefined ? "" : String(v);
    }
    function sourceLevel(s) {
        var v = s < 4 ? mixZR4K.mixMeterData[s]
                      : (s < 8 ? inputZR4K.danteinMeterData[s - 4] : inputZR4K.anlginPostMeterData[s - 8]);
        return v === undefined ? -99.9 : Number(v);
    }
    function sourceText(s) {
        return (s < 4 ? "MIX" : (s < 8 ? "DANTE" : "ANALOG")) + (s % 4 + 1);
    }
    function outputName(p) {
        var v = p < 4 ? outputZR4K.danteoutName[p] : outputZR4K.anlgoutName[p - 4];
        return v === undefined ? "" : String(v);
    }

    function redraw() {
        outToMixDummyChanged();
    }

    // Reads the model's routing texts into the marks; an empty text leaves a
    // column's mark as it is.
    function setOutToMix() {
        var next = outToMix.slice();
        for (var p = 0; p < m_outputCount; ++p) {
            var text;
            if (p < 4) {
                if (p >= window_base.g_num_output_dante)
                    continue;
                text = outputZR4K.danteoutRouting[p];
            } else {
                if (p - 4 >= window_base.g_num_output_strip)
                    continue;
                text = outputZR4K.anlgoutRouting[p - 4];
            }
            var parts = A1lib.split_number(text === undefined ? "" : text);
            if (parts.length !== 2)
                continue;
            var n = Number(parts[1]);
            var word = String(parts[0]).toUpperCase();
            // A source number the grid has no row for names no known source.
            if (n < 1 || n > 4)
                next[p] = -1;
            else if (word === "MIX")
                next[p] = n - 1;
            else if (word === "DANTE")
                next[p] = 4 + n - 1;
            else if (word === "ANALOG")
                next[p] = 8 + n - 1;
            else
                next[p] = -1;
        }
        outToMix = next;
        redraw();
    }

    function cellAccepted(s, p) {
        if (!columnShown(p))
            return false;
        if (s >= 4 && s < 8 && s >= 4 + window_base.g_num_input_dante)
            return false;
        if (s >= 8 + window_base.g_num_input_strip)
            return false;
        return true;
    }
    function sendRouting(p, text) {
        if (p < 4)
            outputZR4K.setDanteoutRouting(p, text);
        else
            outputZR4K.setAnlgoutRouting(p - 4, text);
    }
    function cellClicked(s, p) {
        if (!cellAccepted(s, p))
            return;
        var next = outToMix.slice();
        next[p] = s;
        outToMix = next;
        redraw();
        sendRouting(p, sourceText(s));
    }
    function cellDoubleClicked(s, p) {
        if (!cellAccepted(s, p))
            return;
        if (outToMix[p] === s) {
            var next = outToMix.slice();
            next[p] = -1;
            outToMix = next;
        }
        redraw();
        sendRouting(p, "DISCONNECT");
    }
    function columnHidden(p) {
        var next = outToMix.slice();
        next[p] = -10;
        outToMix = next;
        redraw();
    }

    // Renaming a Dante output through the text entry dialog.
    QtObject {
        id: renameCallback
        property int output: 0
        function ok() {
            outputZR4K.setDanteoutName(output, textInputScreenLoader.m_data);
        }
        function cancel() {}
    }
    function columnNameClicked(p) {
        if (p >= 4 || !columnShown(p))
            return;
        renameCallback.output = p;
        textInputScreenLoader.m_text = "Change Dante Output " + (p + 1) + " Name:";
        textInputScreenLoader.m_data = outputName(p);
        textInputScreenLoader.m_callback_item = renameCallback;
        textInputScreenLoader.active = true;
    }

    Component.onCompleted: setOutToMix()
    readonly property int outputSum: window_base.g_num_output_dante + window_base.g_num_output_strip
    onOutputSumChanged: setOutToMix()
    Connections {
        target: outputZR4K
        function onAnlgoutRoutingChanged() { root.setOutToMix(); }
        function onDanteoutRoutingChanged() { root.setOutToMix(); }
    }

    // Output group boxes, under the columns.
    Rectangle {
        x: 374 * root.pt
        y: 600 * root.pt
        width: 259 * root.pt
        height: 70 * root.pt
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: "#424242" }
        }
        Text {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 28 * root.pt
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "DANTE OUT"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 13 * root.pt
            font.weight: Font.Medium
        }
    }
    Rectangle {
        x: 639 * root.pt
        y: 600 * root.pt
        width: 259 * root.pt
        height: 70 * root.pt
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: "#642332" }
        }
        Text {
            objectName: "analogOutLabel"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 28 * root.pt
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: window_base.g_f_vb7p ? "AES/EBU OUT" : "ANALOG OUT"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 13 * root.pt
            font.weight: Font.Medium
        }
    }

    // Output columns.
    Repeater {
        model: root.m_outputCount
        Image {
            id: base
            objectName: "routingColumn" + index
            x: root.columnX(index) * root.pt
            y: 0
            width: root.outport_haba * root.pt
            height: 634 * root.pt
            source: "kzres/kz_routing_ch_base.svg"
            visible: root.columnShown(index)
            onVisibleChanged: {
                if (visible)
                    root.setOutToMix();
                else
                    root.columnHidden(index);
            }
            Text {
                y: 4 * root.pt
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: String(index % 4 + 1)
                textFormat: Text.PlainText
                color: "#aaaaaa"
                font.bold: true
                font.pixelSize: 16 * root.pt
            }
            Text {
                objectName: "routingColumnName"
                // Beside the routing bar and its arrow, long enough for a
                // whole name.
                x: 47 * root.pt - width / 2
                y: 565 * root.pt - height / 2
                width: 130 * root.pt
                height: 20 * root.pt
                rotation: 270
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.outputName(index)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#aaaaaa"
                font.bold: true
                font.pixelSize: 14 * root.pt
            }
            Text {
                x: (parent.width - width) / 2
                y: 620 * root.pt - height / 2
                width: 20 * root.pt
                rotation: 270
                horizontalAlignment: Text.AlignHCenter
                text: String(index % 4 + 1)
                textFormat: Text.PlainText
                color: "#aaaaaa"
                font.bold: true
                font.pixelSize: 16 * root.pt
            }
        }
    }

    // Group labels.
    Repeater {
        model: 3
        RoutingMixLabel {
            objectName: "routingGroupLabel" + index
            x: 18 * root.pt
            y: (root.rowY(index * 4) - 2) * root.pt
            m_text: index === 0 ? "MIX IN"
                                : (index === 1 ? "DANTE DIRECT IN"
                                               : (window_base.g_f_vb7p ? "AES/EBU DIRECT IN" : "ANALOG DIRECT IN"))
        }
    }

    // Source rows.
    Repeater {
        model: root.mixCount
        Item {
            id: row
            objectName: "routingRow" + index
            x: 48 * root.pt
            y: root.rowY(index) * root.pt
            width: (root.columnX(root.m_outputCount) + 30 - 48) * root.pt
            height: root.yoko_haba * root.pt
            readonly property bool shown: root.rowShown(index)

            Rectangle {
                y: parent.height
                width: parent.width
                height: 2 * root.pt
                color: "#2d2d2d"
            }
            // The row's read-outs, made only while its source exists.
            Loader {
                anchors.fill: parent
                visible: row.shown
                active: row.shown
                sourceComponent: Item {
                    Text {
                        width: 20 * root.pt
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: String(index % 4 + 1)
                        textFormat: Text.PlainText
                        color: "white"
                        font.bold: true
                        font.pixelSize: 19 * root.pt
                    }
                    Text {
                        x: parent.width - 24 * root.pt
                        width: 20 * root.pt
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: String(index % 4 + 1)
                        textFormat: Text.PlainText
                        color: "white"
                        font.bold: true
                        font.pixelSize: 19 * root.pt
                    }
                    Text {
                        objectName: "routingRowName"
                        x: 24 * root.pt
                        width: 210 * root.pt
                        height: parent.height
                        verticalAlignment: Text.AlignBottom
                        horizontalAlignment: Text.AlignRight
                        text: root.sourceName(index)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "#acacac"
                        font.bold: true
                        font.pixelSize: 12 * root.pt
                    }
                    Item {
                        id: meterBack
                        x: 28 * root.pt
                        y: 6 * root.pt
                        width: 200 * root.pt
                        height: 6 * root.pt
                        // A vertical meter turned so that 0 dB is at the right.
                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.height
                            height: parent.width
                            rotation: 90
                            gradient: window_base.meterBackgroundGradient
                            Meter {
                                id: rowMeter
                                objectName: "routingRowMeter"
                                anchors.fill: parent
                                real_dB: root.sourceLevel(index)
                            }
                        }
                    }
                    InputPeak {
                        x: meterBack.x + meterBack.width + 2 * root.pt
                        y: meterBack.y
                        width: 6 * root.pt
                        height: 6 * root.pt
                        m_f_peak: rowMeter.currentpeakdB > -0.1
                    }
                }
            }
        }
    }

    // Marks and cell click areas, over the columns.
    Repeater {
        model: root.m_outputCount
        Item {
            id: colLayer
            objectName: "routingMarks" + index
            readonly property int column: index
            readonly property int routed: root.outToMix[index] + root.outToMixDummy
            readonly property real centreX: (root.outport_haba / 2) * root.pt
            readonly property real rowCentre: (root.rowY(Math.max(0, routed)) + root.yoko_haba / 2) * root.pt
            x: root.columnX(index) * root.pt
            y: 0
            width: root.outport_haba * root.pt
            height: 634 * root.pt

            Item {
                objectName: "routingMark"
                anchors.fill: parent
                visible: colLayer.routed >= 0
                Rectangle {
                    x: colLayer.centreX - (24 + 92 + 63 * colLayer.column) * root.pt
                    y: colLayer.rowCentre - 4 * root.pt
                    width: (24 + 92 + 63 * colLayer.column) * root.pt
                    height: 8 * root.pt
                    color: "#414141"
                }
                Rectangle {
                    x: colLayer.centreX - 4 * root.pt
                    y: colLayer.rowCentre
                    width: 8 * root.pt
                    height: 532 * root.pt - y
                    color: "#414141"
                }
                Image {
                    x: colLayer.centreX - 12 * root.pt
                    y: 532 * root.pt
                    width: 24 * root.pt
                    height: 28.09 * root.pt
                    source: "kzres/arrow_24x28.svg"
                }
                Rectangle {
                    objectName: "routingDot"
                    x: colLayer.centreX - 8 * root.pt
                    y: colLayer.rowCentre - 8 * root.pt
                    width: 16 * root.pt
                    height: 16 * root.pt
                    radius: 8 * root.pt
                    color: "white"
                }
            }
            // One click area for the whole column; the cells only mark where
            // each source's row lies in it.
            Repeater {
                model: root.mixCount
                Item {
                    objectName: "routingCell" + index
                    y: root.rowY(index) * root.pt
                    width: colLayer.width
                    height: root.yoko_haba * root.pt
                }
            }
            MouseArea {
                objectName: "routingCellArea"
                anchors.fill: parent
                onClicked: {
                    var s = root.rowAt(mouse.y);
                    if (s >= 0)
                        root.cellClicked(s, colLayer.column);
                }
                onDoubleClicked: {
                    var s = root.rowAt(mouse.y);
                    if (s >= 0)
                        root.cellDoubleClicked(s, colLayer.column);
                }
            }
            MouseArea {
                objectName: "routingColumnNameArea"
                y: 500 * root.pt
                width: colLayer.width
                height: 140 * root.pt
                onClicked: root.columnNameClicked(colLayer.column)
            }
        }
    }
}
