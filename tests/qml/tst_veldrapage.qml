import QtQuick 2.11
import QtTest 1.2

// The VELDRA page against a logged-in demo KZ-7P (4 analog and 4 Dante
// inputs, no analog output): it shows the area model, its lists offer the
// entries of the unit's channels, and every choice reaches the unit and
// shows once the unit has reported it. The steps build on each other.
TestCase {
    id: tc
    name: "VeldraPage"
    when: windowShown

    readonly property int timeout: 60000
    property var win: null
    property var hu: null
    property var list: null
    property var mu: null
    property var ms: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        hu = findChild(win.contentItem, "hu");
        list = findChild(win.contentItem, "udpListView");
        mu = findChild(win.contentItem, "mu");
        ms = findChild(win.contentItem, "ms");
        mouseClick(findChild(hu, "huMenuButton"));
        var popup = hu.m_menu;
        tryVerify(function () { return popup.opened; });
        mouseClick(findChild(popup.contentItem, "huMenuItem2"));
        tryVerify(function () { return !popup.visible; });
        tryVerify(allIdle, timeout, "demo units test-logged-in");
        mouseClick(findChild(entry("127.0.0.1"), "entryClickArea"));
        tryVerify(function () { return mu.visible && list.m_selectedIpaddr === "127.0.0.1"; }, timeout);
        tryVerify(function () { return !slot("workinkScreenLoader").active; }, timeout);
        verify(systemZR4K.mixermode);
        mu.changeTab("VELDRA");
        compare(ms.msloader.m_ldr, "VELDRA");
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function slot(name) {
        return findChild(win.contentItem, name);
    }
    function entry(ip) {
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_ipaddr === ip)
                return all[i];
        return null;
    }
    function allIdle() {
        var all = list.entries();
        for (var i = 0; i < all.length; ++i)
            if (all[i].m_f_tcpinitializing || all[i].m_f_tcpclosing)
                return false;
        return all.length === 7;
    }
    function page() { return findChild(ms, "operatorScreen"); }
    function item(name) { return findChild(page(), name); }
    function typeInto(field, text) {
        mouseClick(field);
        field.selectAll();
        keyClick(Qt.Key_Backspace);
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }

    function test_a_showsTheModel() {
        compare(win.g_num_input_strip, 4);
        compare(win.g_num_input_dante, 4);
        compare(win.g_num_output_strip, 0);
        compare(findChild(item("areaRow2"), "areaRowName").text, "Area3");
        compare(item("areaNameField").text, "Area1");
        compare(item("areaPasswordField").echoMode, TextInput.Password);
        var target = item("areaTargetList");
        compare(target.currentIndex, 1);
        compare(findChild(target, "areaComboName").text, "MIX 1");
        compare(findChild(target, "areaComboChannel").text, mixZR4K.mixName[0]);
        verify(item("areaVolumeCheck").visible);
        compare(String(item("areaVolumeCheckImage").source).split("/").pop(), "check_1.svg");
        // 1 + n + m sources; 1 + n + 4 + o + 4 (n + m) volume entries.
        compare(item("areaSourceList0").count, 9);
        compare(item("areaVolumeList0").count, 41);
    }

    function test_b_tokens_data() {
        return [
            { tag: "analog input", kind: "src", token: "ANLGIN3", name: "ANALOG IN 3" },
            { tag: "Dante input", kind: "src", token: "DANTEIN4", name: "DANTE IN 4" },
            { tag: "unknown source", kind: "src", token: "DANTE4", name: "OFF" },
            { tag: "mix", kind: "vol", token: "MIX2", name: "MIX 2" },
            { tag: "mix and Dante input", kind: "vol", token: "MIX3DANTEIN2", name: "MIX 3 DANTE IN 2" },
            { tag: "mix and analog input", kind: "vol", token: "MIX4ANLGIN1", name: "MIX 4 ANALOG IN 1" },
            { tag: "output the unit lacks", kind: "vol", token: "ANLGOUT1", name: "OFF" },
        ];
    }
    function test_b_tokens(data) {
        var p = page();
        if (data.kind === "src")
            compare(p.getSrcName(p.getSrcIndex(data.token)), data.name);
        else
            compare(p.getVolumeName(p.getVolIndex(data.token)), data.name);
    }

    function test_c_sourceChoiceMovesTheSource() {
        var first = item("areaSourceList0");
        var third = item("areaSourceList2");
        first.activated(2);
        tryCompare(first, "currentIndex", 2, timeout);
        compare(extZR4K.areaSrcSelectSrc[0], "ANLGIN2");
        compare(findChild(first, "areaComboName").text, "ANALOG IN 2");
        compare(findChild(first, "areaComboChannel").text, inputZR4K.anlginName[1]);
        // The same source in list 3 turns list 1 off once reported.
        third.activated(2);
        tryCompare(third, "currentIndex", 2, timeout);
        tryCompare(first, "currentIndex", 0, timeout);
        compare(extZR4K.areaSrcSelectSrc[0], "OFF");
    }

    function test_d_nameAndPassword() {
        var name = item("areaNameField");
        typeInto(name, "Hall");
        keyClick(Qt.Key_Escape);
        compare(name.text, "Area1");
        typeInto(name, "Hall");
        keyClick(Qt.Key_Return);
        verify(!name.activeFocus);
        tryCompare(findChild(item("areaRow0"), "areaRowName"), "text", "Hall", timeout);
        compare(name.text, "Hall");
        // The password takes only its characters, and one another area uses
        // is refused: the stored one shows again.
        var pass = item("areaPasswordField");
        var stored = extZR4K.areaPassword[0];
        typeInto(pass, "ab c\"d");
        compare(pass.text, "abcd");
        pass.text = extZR4K.areaPassword[2];
        keyClick(Qt.Key_Return);
        compare(pass.text, stored);
    }

    function test_e_volumeEnable() {
        // The demo unit reports values the lists lack for the volume entries:
        // they count as set.
        verify(page().volumeEnable);
        verify(item("areaVolumeItem0").visible);
        mouseClick(item("areaVolumeEnable"));
        verify(!page().volumeEnable);
        verify(!item("areaVolumeItem0").visible);
        tryVerify(function () {
            var v = extZR4K.areaVolume;
            return v[0] === "OFF" && v[1] === "OFF" && v[2] === "OFF" && v[3] === "OFF";
        }, timeout, "four OFF reported");
        mouseClick(item("areaVolumeEnable"));
        verify(page().volumeEnable);
        verify(item("areaVolumeItem3").visible);
        var vol = item("areaVolumeList1");
        vol.activated(page().getVolIndex("MIX3DANTEIN2"));
        tryCompare(extZR4K.areaVolume, "1", "MIX3DANTEIN2", timeout);
        tryCompare(findChild(vol, "areaComboName"), "text", "MIX 3 DANTE IN 2", timeout);
    }

    function test_f_targetOffHidesTheSources() {
        item("areaTargetList").activated(0);
        tryCompare(item("areaTargetList"), "currentIndex", 0, timeout);
        verify(!item("areaSourceItem0").visible);
        verify(!item("areaVolumeCheck").visible);
        compare(extZR4K.areaSrcSelectVolume[0], false);
        item("areaTargetList").activated(3);
        tryCompare(item("areaTargetList"), "currentIndex", 3, timeout);
        verify(item("areaSourceItem7").visible);
        mouseClick(item("areaVolumeCheckArea"));
        tryCompare(extZR4K.areaSrcSelectVolume, "0", true, timeout);
    }

    function test_g_areaChoiceOutlivesThePage() {
        mouseClick(item("areaRow1"), 20, 20);
        compare(ms.msloader.currentArea, 1);
        compare(item("areaNameField").text, "Area2");
        compare(item("areaTargetList").currentIndex, 1);
        mu.changeTab("SETTINGS");
        mu.changeTab("VELDRA");
        compare(item("areaNameField").text, "Area2");
        compare(ms.msloader.currentArea, 1);
    }
}
