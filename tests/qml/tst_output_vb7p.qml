import QtQuick 2.11
import QtTest 1.2

// The OUTPUT page of a demo VB-7P: AES/EBU strips, whose equaliser, delay
// and limiter areas are covered, AES mute and fader, the AES name dialog.
TestCase {
    id: tc
    name: "OutputPageVB7P"
    when: windowShown

    readonly property int loginTimeout: 60000
    readonly property int replyTimeout: 5000
    property var win: null
    property var ms: null
    property var list: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        ms = findChild(win.contentItem, "ms");
        list = findChild(win.contentItem, "udpListView");
        var hu = findChild(win.contentItem, "hu");
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = findChild(hu, "huMenuPopup");
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem2"));
        tryVerify(function () {
            var all = list.entries();
            for (var i = 0; i < all.length; ++i)
                if (all[i].m_f_tcpinitializing || all[i].m_f_tcpclosing)
                    return false;
            return all.length === 7;
        }, loginTimeout, "demo units listed");
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_ipaddr === "127.0.0.7")
                mouseClick(findChild(all[i], "entryClickArea"));
        tryVerify(function () { return list.m_selectedIpaddr === "127.0.0.7"; }, loginTimeout);
        tryVerify(function () { return !findChild(win.contentItem, "workinkScreenLoader").active; },
            loginTimeout, "parameters read");
        var mu = findChild(win.contentItem, "mu");
        var tab = findChild(mu, "tab_OUTPUT");
        mouseClick(tab, tab.width / 2 + 5, tab.height / 2);
        tryCompare(ms.msloader, "m_ldr", "OUTPUT");
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function page() {
        return findChild(ms, "msOutput");
    }
    function strip(i) {
        return page().m_strips.itemAt(i);
    }
    function ungroupAll() {
        for (var i = 0; i < 4; ++i)
            win.outputModel.setProperty(i, "group", false);
    }
    function closePanel() {
        page().active = false;
    }
    function typeText(text) {
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i);
            if (c === ".")
                keyClick(Qt.Key_Period);
            else if (c === "-")
                keyClick(Qt.Key_Minus);
            else
                keyClick(c);
        }
    }
    function init() {
        tryVerify(function () { return page() !== null; });
        ungroupAll();
        closePanel();
    }

    function test_a_aesStrips() {
        verify(win.g_f_vb7p);
        var count = win.g_num_output_strip;
        compare(count, Number(systemZR4K.samplingRate) < 50 ? 4 : 2);
        for (var i = 0; i < 4; ++i) {
            compare(strip(i).visible, i < count, "strip " + i);
            if (i >= count)
                continue;
            verify(findChild(strip(i), "vbCover").visible);
            compare(findChild(strip(i), "stripName").text, outputZR4K.aesoutName[i]);
        }
    }

    function test_b_coveredAreasOpenNothing_data() {
        return [ { tag: "EQ", box: "eqBox" }, { tag: "limiter", box: "limiterBox" },
                 { tag: "delay label", box: "delayLabel" } ];
    }
    function test_b_coveredAreasOpenNothing(data) {
        mouseClick(findChild(strip(0), data.box));
        verify(!page().active);
        verify(page().m_setting_loader.status !== Loader.Ready);
    }

    function test_c_aesMuteAndFader() {
        var before = outputZR4K.aesoutMute[1] === true;
        mouseClick(findChild(strip(1), "muteButton"));
        tryVerify(function () { return (outputZR4K.aesoutMute[1] === true) === !before; }, replyTimeout);
        strip(1).faderdBChange("-7.5");
        tryVerify(function () { return String(outputZR4K.aesoutFader[1]) === "-7.5"; }, replyTimeout);
        // An analog fader report does not move an AES strip.
        outputZR4K.setAesoutFader(1, "-8.0");
        tryCompare(strip(1), "text_dB", "-8.0", replyTimeout);
    }

    function test_d_aesNameDialog() {
        var dialog = findChild(win.contentItem, "textInputScreenLoader");
        mouseClick(findChild(strip(0), "stripNameArea"));
        verify(dialog.active);
        compare(dialog.m_text, "Change AES/EBU Output 1 Name:");
        compare(dialog.m_data, outputZR4K.aesoutName[0]);
        dialog.m_data = "Hall \"left\"";
        dialog.m_callback_item.ok();
        dialog.active = false;
        tryVerify(function () { return outputZR4K.aesoutName[0] === "Hall left"; }, replyTimeout,
            "quotes removed, name " + outputZR4K.aesoutName[0]);
    }
}
