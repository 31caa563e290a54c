import QtQuick 2.11

// The top bar: main tabs, unit name, model designation and the mode switch.
Rectangle {
    id: root
    objectName: "mu"
    readonly property real pt: window_base.ptSize
    property var m_labelArray: ["PRESET", "INPUT", "MIXER", "ROUTING", "OUTPUT", "SETTINGS", "VELDRA", "DBG"]
    property string m_tabtext: ""
    property string m_before_selected_tab: ""
    property bool m_mixermode: mode.m_f_mixermode
    property var m_migi_shita: null
    readonly property alias m_mode: mode
    readonly property string m_devicename_text: systemZR4K.deviceName

    // Order of the first seven tabs: PRESET, INPUT, MIXER, ROUTING, OUTPUT,
    // SETTINGS, VELDRA.
    readonly property var m_KZ7P: [true, true, true, true, false, true, true]
    readonly property var m_KZ3P: [true, true, true, true, true, true, true]
    readonly property var m_KX7P: [true, false, true, true, true, true, true]
    readonly property var m_VB7P: [false, true, false, false, true, true, false]
    readonly property var m_MIXER: [true, true, true, true, true, true, true]
    readonly property var m_DIRECT: [true, true, false, false, true, true, false]

    gradient: Gradient {
        GradientStop { position: 0.0; color: "#000000" }
        GradientStop { position: 0.94; color: "#003200" }
        GradientStop { position: 1.0; color: "#21653b" }
    }

    onM_mixermodeChanged: hiddenTabs()

    // The captions of the tabs, the mode switch and the fields, and the
    // fields' texts, are made when the bar is first shown: the window starts
    // with the bar hidden, and start-up then lays out no text and loads no
    // font for them.
    property bool m_captions: false
    onVisibleChanged: {
        if (visible)
            m_captions = true;
    }

    Row {
        Repeater {
            id: tabs
            model: root.m_labelArray
            MuButton {
                m_text: modelData
                m_tabname: modelData
                m_parent: root
            }
        }
    }

    MuMode {
        id: mode
        x: 700 * root.pt
        y: 0
        m_captions: root.m_captions
    }

    Loader {
        x: 10 * root.pt
        y: 35 * root.pt
        width: 84 * root.pt
        height: 28 * root.pt
        active: root.m_captions
        sourceComponent: Component {
            Text {
                text: "UNIT NAME :"
                textFormat: Text.PlainText
                color: "#809680"
                font.bold: true
                font.pixelSize: 13 * root.pt
            }
        }
    }
    Loader {
        x: 96 * root.pt
        y: 37 * root.pt
        width: 635 * root.pt
        height: 28 * root.pt
        active: root.m_captions
        sourceComponent: Component {
            Text {
                objectName: "unitNameText"
                text: systemZR4K.modelName
                textFormat: Text.PlainText
                color: "snow"
                font.bold: true
                font.pixelSize: 17 * root.pt
                elide: Text.ElideRight
            }
        }
    }
    Loader {
        x: 735 * root.pt
        y: 35 * root.pt
        width: 84 * root.pt
        height: 28 * root.pt
        active: root.m_captions
        sourceComponent: Component {
            Text {
                text: "MODEL : "
                textFormat: Text.PlainText
                color: "#809680"
                font.bold: true
                font.pixelSize: 13 * root.pt
            }
        }
    }
    Loader {
        x: 795 * root.pt
        y: 37 * root.pt
        width: 121 * root.pt
        height: 28 * root.pt
        active: root.m_captions
        sourceComponent: Component {
            Text {
                objectName: "deviceNameText"
                text: systemZR4K.deviceName
                textFormat: Text.PlainText
                color: "snow"
                font.bold: true
                font.pixelSize: 17 * root.pt
            }
        }
    }

    function tabButton(name) {
        for (var i = 0; i < tabs.count; ++i) {
            var b = tabs.itemAt(i);
            if (b && b.m_tabname === name)
                return b;
        }
        return null;
    }

    function hiddenTabs() {
        var mask = mode.m_f_mixermode ? m_MIXER : m_DIRECT;
        var name = systemZR4K.deviceName;
        var row;
        if (name.indexOf("VB-7P") === 0)
            row = m_VB7P;
        else if (name.indexOf("KX-7P") === 0)
            row = m_KX7P;
        else if (name.indexOf("KZ-7P") === 0)
            row = m_KZ7P;
        else if (name.indexOf("KZ-3P") === 0)
            row = m_KZ3P;
        else
            return;
        for (var i = 0; i < 7; ++i)
            tabs.itemAt(i).m_hyouji = row[i] && mask[i];

        var fallback = name.indexOf("KX-7P") === 0 ? "OUTPUT" : "INPUT";
        var remembered = m_before_selected_tab;
        var index = m_labelArray.indexOf(remembered);
        if (remembered === "" || index < 0 || index >= 7)
            changeTab(fallback);
        else if (tabs.itemAt(index).m_hyouji)
            changeTab(remembered);
        else
            changeTab(fallback);
    }

    function initMu() {
        hiddenTabs();
        mode.visible = systemZR4K.deviceName.indexOf("VB-7P") !== 0;
    }

    function changeTab(name) {
        if (!window_base.g_f_debugmode && name === "DBG")
            return;
        if (name === m_tabtext)
            return;
        var before = tabButton(m_tabtext);
        if (before)
            before.m_selected = false;
        var after = tabButton(name);
        if (after)
            after.m_selected = true;
        ms.changePage(name);
        m_tabtext = name;
    }

    function unSelectedTab() {
        for (var i = 0; i < tabs.count; ++i)
            tabs.itemAt(i).m_selected = false;
        m_before_selected_tab = m_tabtext;
        m_tabtext = "";
    }
}
