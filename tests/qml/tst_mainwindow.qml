import QtQuick 2.11
import QtTest 1.2

// The main window: scale and letterbox, model flags and channel counts, the
// device browser's panel over what lies beneath it.
TestCase {
    id: tc
    name: "MainWindow"
    when: windowShown

    property var win: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        verify(win !== null);
        tryVerify(function () { return win.visible; });
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function test_scale_data() {
        return [
            { tag: "design size", w: 1024, h: 748, pt: 1, cw: 1024, ch: 748, cx: 0, cy: 0 },
            { tag: "wide", w: 2048, h: 748, pt: 1, cw: 1024, ch: 748, cx: 512, cy: 0 },
            { tag: "tall", w: 1024, h: 1496, pt: 1, cw: 1024, ch: 748, cx: 0, cy: 374 },
            { tag: "double", w: 2048, h: 1496, pt: 2, cw: 2048, ch: 1496, cx: 0, cy: 0 },
        ];
    }
    function test_scale(data) {
        win.width = data.w;
        win.height = data.h;
        var content = findChild(win.contentItem, "contentArea");
        verify(content !== null);
        tryCompare(win, "ptSize", data.pt);
        compare(content.width, data.cw);
        compare(content.height, data.ch);
        // The window's own item follows the new size with the resize event.
        tryCompare(content, "x", data.cx);
        tryCompare(content, "y", data.cy);
        win.width = 1024;
        win.height = 748;
    }

    // The panel dims whatever lies beneath it alike.
    function test_browserPanelColour_data() {
        return [
            { tag: "empty page, no top bar", page: "", bar: false },
            { tag: "empty page under the top bar", page: "", bar: true },
            { tag: "a page, no top bar", page: "PRESET", bar: false },
        ];
    }
    function test_browserPanelColour(data) {
        var ms = findChild(win.contentItem, "ms");
        var mu = findChild(win.contentItem, "mu");
        var hu = findChild(win.contentItem, "hu");
        if (data.page !== "")
            ms.changePage(data.page);
        mu.setVisible(data.bar);
        verify(Qt.colorEqual(hu.color, "#b2000000"), String(hu.color));
        mu.setVisible(false);
        ms.clearMsloader();
    }

    function report(name, rateHz, inputs, outputs) {
        testSupport.report('DEVICE/NAME:"' + name + '"');
        testSupport.report("DEVICE/SAMPLE:" + rateHz);
        testSupport.analogCounts(inputs, outputs);
    }

    function test_modelFlagsAndCounts_data() {
        return [
            { tag: "KZ-7P 48k", name: "KZ-7P", hz: 48000, ain: 4, aout: 0,
              flags: [true, false, false, false], inputs: 4, outputs: 0, danteIn: 4, danteOut: 4 },
            { tag: "KZ-7P 96k", name: "KZ-7P/IN-E", hz: 96000, ain: 4, aout: 0,
              flags: [true, false, false, false], inputs: 4, outputs: 0, danteIn: 0, danteOut: 4 },
            { tag: "KZ-3P 96k", name: "KZ-3P", hz: 96000, ain: 2, aout: 2,
              flags: [false, true, false, false], inputs: 2, outputs: 2, danteIn: 2, danteOut: 2 },
            { tag: "KX-7P 88.2k", name: "KX-7P", hz: 88200, ain: 0, aout: 4,
              flags: [false, false, true, false], inputs: 0, outputs: 4, danteIn: 4, danteOut: 0 },
            { tag: "VB-7P 48k", name: "VB-7P", hz: 48000, ain: 0, aout: 0,
              flags: [false, false, false, true], inputs: 4, outputs: 4, danteIn: 4, danteOut: 4 },
            { tag: "VB-7P 96k", name: "VB-7P", hz: 96000, ain: 0, aout: 0,
              flags: [false, false, false, true], inputs: 2, outputs: 2, danteIn: 0, danteOut: 0 },
            { tag: "VB-7P 44.1k", name: "VB-7P", hz: 44100, ain: 0, aout: 0,
              flags: [false, false, false, true], inputs: 4, outputs: 4, danteIn: 4, danteOut: 4 },
            // Case counts: a lower-case designation is none of the models.
            { tag: "unknown model 96k", name: "kz-7p", hz: 96000, ain: 3, aout: 1,
              flags: [false, false, false, false], inputs: 3, outputs: 1, danteIn: 0, danteOut: 0 },
        ];
    }
    function test_modelFlagsAndCounts(data) {
        report(data.name, data.hz, data.ain, data.aout);
        compare([win.g_f_kz7p, win.g_f_kz3p, win.g_f_kx7p, win.g_f_vb7p], data.flags);
        compare(win.g_num_input_strip, data.inputs, "input strips");
        compare(win.analogInputCount, data.inputs);
        compare(win.g_num_output_strip, data.outputs, "output strips");
        compare(win.outputCount, data.outputs);
        compare(win.g_num_input_dante, data.danteIn, "Dante inputs");
        compare(win.g_num_output_dante, data.danteOut, "Dante outputs");
        compare(win.g_num_mix_strip, 4);
    }

    function test_stripModelsAndClearGroup() {
        var models = [win.inputModel, win.outputModel, win.mixerModel1, win.mixerModel2,
                      win.mixerModel3, win.mixerModel4];
        var rows = [4, 4, 8, 8, 8, 8];
        for (var m = 0; m < models.length; ++m) {
            compare(models[m].count, rows[m]);
            compare(models[m].get(0).dB, "0");
            models[m].setProperty(rows[m] - 1, "group", true);
        }
        win.clearGroup();
        for (m = 0; m < models.length; ++m)
            for (var i = 0; i < rows[m]; ++i)
                verify(!models[m].get(i).group, "row " + i + " of model " + m);
    }

    function test_gpiTargetLists_data() {
        return [
            { tag: "KZ-7P direct", name: "KZ-7P", mode: "DIRECT", ain: 4, aout: 0,
              count: 1 + 4, last: "IN4" },
            { tag: "KZ-7P mixer", name: "KZ-7P", mode: "MIXER", ain: 4, aout: 0,
              count: 1 + 4 + 4 + 16 + 16, last: "MIX4DANTEIN4" },
            { tag: "KZ-3P mixer", name: "KZ-3P", mode: "MIXER", ain: 2, aout: 2,
              count: 1 + 2 + 4 + 8 + 16 + 2, last: "OUT2" },
        ];
    }
    function test_gpiTargetLists(data) {
        report(data.name, 48000, data.ain, data.aout);
        testSupport.report("DEVICE/MIXERMODE:" + data.mode);
        var slot = findChild(win.contentItem, "gpiScreenLoader");
        slot.init_ch_list();
        compare(slot.m_list.length, data.count);
        compare(slot.m_henkan.length, data.count);
        compare(slot.m_list[0], "DISABLE");
        compare(slot.m_henkan[0], "DISABLE");
        compare(slot.m_henkan[1], "IN1");
        compare(slot.m_list[1].indexOf("INPUT 1\n"), 0);
        compare(slot.m_henkan[data.count - 1], data.last);
        if (data.mode === "MIXER") {
            var k = slot.m_henkan.indexOf("MIX2ANLGIN1");
            compare(slot.m_list[k], "MIX 2 - ANALOG IN 1");
        }
        testSupport.report("DEVICE/MIXERMODE:DIRECT");
    }
}
