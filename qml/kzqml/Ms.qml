import QtQuick 2.11

// The page area: one slot per page, of which only `msloader` is active.
Item {
    id: root
    objectName: "ms"
    property var msloader: noselectSlot
    property bool m_msinput_setting_active: false
    property bool m_msoutput_setting_active: false
    readonly property var slots: [noselectSlot, presetSlot, inputSlot, mixerSlot, routingSlot,
        outputSlot, settingSlot, veldraSlot, dbgSlot]

    Loader {
        id: noselectSlot
        property string m_ldr: "NOSELECT"
        anchors.fill: parent
        active: true
        source: "MsNoselect.qml"
    }
    Loader {
        id: presetSlot
        property string m_ldr: "PRESET"
        anchors.fill: parent
        active: false
        source: "MsPreset.qml"
    }
    Loader {
        id: inputSlot
        property string m_ldr: "INPUT"
        anchors.fill: parent
        active: false
        source: "MsInput.qml"
    }
    Loader {
        id: mixerSlot
        property string m_ldr: "MIXER"
        anchors.fill: parent
        active: false
        source: "MsMixer.qml"
    }
    Loader {
        id: routingSlot
        property string m_ldr: "ROUTING"
        anchors.fill: parent
        active: false
        source: "MsRouting.qml"
    }
    Loader {
        id: outputSlot
        property string m_ldr: "OUTPUT"
        anchors.fill: parent
        active: false
        source: "MsOutput.qml"
    }
    Loader {
        id: settingSlot
        property string m_ldr: "SETTING"
        anchors.fill: parent
        active: false
        source: "../DeviceScreen.qml"
    }
    Loader {
        id: veldraSlot
        property string m_ldr: "VELDRA"
        property int currentArea: 0
        x: 5 * window_base.ptSize
        y: 5 * window_base.ptSize
        width: parent.width - 5 * window_base.ptSize
        height: parent.height - 5 * window_base.ptSize
        active: false
        source: "../OperatorScreen.qml"
    }
    Loader {
        id: dbgSlot
        property string m_ldr: "DGB"
        anchors.fill: parent
        active: false
        source: "MsDbg.qml"
    }

    // The input and output pages report whether their detail panel is open.
    Connections {
        target: inputSlot.item
        ignoreUnknownSignals: true
        function onActiveChanged() { root.m_msinput_setting_active = inputSlot.item.active === true; }
    }
    Connections {
        target: outputSlot.item
        ignoreUnknownSignals: true
        function onActiveChanged() { root.m_msoutput_setting_active = outputSlot.item.active === true; }
    }

    function slotFor(tab) {
        switch (tab) {
        case "PRESET": return presetSlot;
        case "INPUT": return inputSlot;
        case "MIXER": return mixerSlot;
        case "ROUTING": return routingSlot;
        case "OUTPUT": return outputSlot;
        case "SETTINGS": return settingSlot;
        case "VELDRA": return veldraSlot;
        case "DBG": return dbgSlot;
        default: return noselectSlot;
        }
    }

    function changePage(tab) {
        msloader.active = false;
        msloader = slotFor(tab);
        msloader.active = true;
        requestMeter(tab);
    }

    function clearMsloader() {
        msloader.active = false;
        msloader = noselectSlot;
        msloader.active = true;
        m_msinput_setting_active = false;
        m_msoutput_setting_active = false;
    }

    // Turns the channel models' meter streams on or off as the page needs
    // them.
    function requestMeter(key) {
        var inputOn = false, mixerOn = false, routingOn = false, outputOn = false;
        if (key === "INPUT")
            inputOn = true;
        else if (key === "MIXER")
            mixerOn = true;
        else if (key === "ROUTING")
            routingOn = true;
        else if (key === "OUTPUT")
            outputOn = true;

        if (window_base.g_f_vb7p) {
            inputZR4K.setAesMeterEnable(inputOn || routingOn);
            outputZR4K.setAesMeterEnable(outputOn);
            return;
        }
        if (!inputOn && !mixerOn && !routingOn && !outputOn) {
            inputZR4K.setPreMeterEnable(false);
            inputZR4K.setPostMeterEnable(false);
            inputZR4K.setSendMeterEnable(false);
            inputZR4K.setDanteMeterEnable(false);
            mixZR4K.setMeterEnable(false);
            outputZR4K.setMeterEnable(false);
            outputZR4K.setLimitEnable(false);
            inputZR4K.setDanteMeterEnableOne(true);
            return;
        }
        inputZR4K.setPreMeterEnable(inputOn);
        inputZR4K.setPostMeterEnable(inputOn || mixerOn || routingOn);
        inputZR4K.setSendMeterEnable(mixerOn);
        inputZR4K.setDanteMeterEnable(mixerOn || routingOn);
        mixZR4K.setMeterEnable(mixerOn || routingOn);
        outputZR4K.setMeterEnable(outputOn);
        outputZR4K.setLimitEnable(outputOn);
    }
}
