import QtQuick 2.11
import QtQuick.Window 2.11
import "kzqml"

// The application window: the device browser, the top bar, the page area and
// the overlay slots, laid out on a 1024 x 748 canvas scaled to the window.
Window {
    id: window_base
    objectName: "window_base"
    title: "PALVERO"
    color: "black"
    width: orgWidth
    height: orgHeight
    minimumWidth: orgWidth * 3 / 4
    minimumHeight: orgHeight * 3 / 4
    visible: !isEnabledSplash

    readonly property int orgWidth: 1024
    readonly property int orgHeight: 748
    readonly property int orgHeightNoWide: 748
    readonly property bool f_yokonaga: width / height > orgWidth / orgHeight
    readonly property real appWidth: f_yokonaga ? height * orgWidth / orgHeight : width
    readonly property real appHeight: f_yokonaga ? height : width * orgHeight / orgWidth
    readonly property real ptSize: appHeight / orgHeight
    readonly property real ptNoWide: (width * orgHeightNoWide < height * orgWidth) ? width / orgWidth : height / orgHeightNoWide
    readonly property bool isWide: false

    readonly property color enableBlue: "#41ccff"
    readonly property color enableBlue_pressed: "#21acdf"
    readonly property color disableGray: "#828282"
    readonly property color disableGray_pressed: "#626262"
    readonly property color g_dbtext_color: "white"
    property Gradient meterGradient: Gradient {
        GradientStop { position: 0.12; color: "#f4ff0b" }
        GradientStop { position: 0.3; color: "#00d700" }
    }
    property Gradient meterBackgroundGradient: Gradient {
        GradientStop { position: 0.12; color: "#494c03" }
        GradientStop { position: 0.3; color: "#004000" }
    }

    // Trim fields: line inputs, microphone inputs of the KZ-3P and of the KZ-7P.
    readonly property var vLine: /(10\.0|[0-9]\.[05]|\-10\.0|\-[0-9]\.[05])?/
    readonly property var vMic3P: /(0\.0|[0-9]\.[05]|[012][0-9]\.[05]|3[0-6]\.[05])?/
    readonly property var vMic7P: /(0\.0|[0-9]\.[05]|[012][0-9]\.[05]|3[012]\.[05]|33\.0)?/

    readonly property bool g_f_virtual_device: udpkz.virtualDevice === true
    readonly property bool g_f_hasGpi: systemZR4K.hasGpi
    readonly property string g_devicename: systemZR4K.deviceName
    property bool g_f_kz7p: false
    property bool g_f_kz3p: false
    property bool g_f_kx7p: false
    property bool g_f_vb7p: false
    readonly property bool g_f_mixermode: systemZR4K.mixermode
    property bool g_f_debugmode: false
    property bool g_f_meter_enable: true
    property bool g_f_meter_random: false
    property int g_mixer_selected_index_saved: 0
    property int areaVolumeCount: 4

    onG_devicenameChanged: {
        var name = systemZR4K.deviceName;
        g_f_kz7p = name.indexOf("KZ-7P") === 0;
        g_f_kz3p = name.indexOf("KZ-3P") === 0;
        g_f_kx7p = name.indexOf("KX-7P") === 0;
        g_f_vb7p = name.indexOf("VB-7P") === 0;
    }

    readonly property real g_rate: Number(systemZR4K.samplingRate)
    readonly property int g_num_aesin_strip: g_f_vb7p ? (g_rate < 50 ? 4 : 2) : 0
    readonly property int g_num_aesout_strip: g_f_vb7p ? (g_rate < 50 ? 4 : 2) : 0
    readonly property int g_num_input_strip: g_f_vb7p ? g_num_aesin_strip : systemZR4K.inanlg
    readonly property int analogInputCount: g_num_input_strip
    readonly property int g_num_output_strip: g_f_vb7p ? g_num_aesout_strip : systemZR4K.outanlg
    readonly property int outputCount: g_num_output_strip
    readonly property int g_num_mix_strip: 4
    readonly property int g_num_input_dante: setNumDanteIn(systemZR4K.samplingRate, systemZR4K.deviceName)
    readonly property int g_num_output_dante: setNumDanteOut(systemZR4K.samplingRate, systemZR4K.deviceName)

    // The designation only makes the bindings follow it; the model flags
    // decide.
    function setNumDanteIn(rate, deviceName) {
        return Number(rate) < 50 ? 4 : (g_f_kx7p ? 4 : (g_f_kz3p ? 2 : 0));
    }
    function setNumDanteOut(rate, deviceName) {
        return Number(rate) < 50 ? 4 : (g_f_kz7p ? 4 : (g_f_kz3p ? 2 : 0));
    }

    property ListModel inputModel: ListModel {}
    property ListModel outputModel: ListModel {}
    property ListModel mixerModel1: ListModel {}
    property ListModel mixerModel2: ListModel {}
    property ListModel mixerModel3: ListModel {}
    property ListModel mixerModel4: ListModel {}
    readonly property var stripModels: [inputModel, outputModel, mixerModel1, mixerModel2, mixerModel3, mixerModel4]

    function fillStripModels() {
        for (var m = 0; m < stripModels.length; ++m) {
            var rows = m < 2 ? 4 : 8;
            for (var i = 0; i < rows; ++i)
                stripModels[m].append({ "dB": "0", "group": false });
        }
    }

    function clearGroup() {
        for (var m = 0; m < stripModels.length; ++m)
            for (var i = 0; i < stripModels[m].count; ++i)
                stripModels[m].setProperty(i, "group", false);
    }

    function showWorking(key) {
        workinkScreenLoader.show(key);
    }

    function clearAllWorking() {
        workinkScreenLoader.hideAll();
        mixSettingLoader.active = false;
    }

    Component.onCompleted: {
        fillStripModels();
        // Discovery and the sending of commands wait for this call.
        udpkz.onCompletedQml();
    }

    // Notices of the selected unit.
    Connections {
        target: udpkz
        ignoreUnknownSignals: true
        function onToUiInform(code, data) {
            switch (code) {
            case "KZNOTICE_CB_UIMESSAGE":
                messageScreenLoader.showMessage(data);
                break;
            case "KZNOTICE_CB_UISHOWBUSY":
                workinkScreenLoader.show(data);
                break;
            case "KZNOTICE_CB_UIHIDEBUSY":
                workinkScreenLoader.hide(data);
                break;
            case "KZNOTICE_CB_TCPINIT_ALLGET":
                comm.requestMeter(g_f_meter_enable);
                ms.requestMeter(ms.msloader.m_ldr);
                udpkz.kickVirtualDevice();
                exportedFile.setVirtualDevice(g_f_virtual_device);
                presetkz.setVirtualDevice(g_f_virtual_device);
                mu.initMu();
                break;
            default:
                break;
            }
        }
    }

    // The credential store could not keep the password: said once, in the
    // message box.
    Connections {
        target: typeof dataSettings !== "undefined" ? dataSettings : null
        ignoreUnknownSignals: true
        function onCredentialStoreNotice(message) {
            messageScreenLoader.showMessage(message);
        }
    }

    Item {
        id: window
        objectName: "contentArea"
        width: window_base.appWidth
        height: window_base.appHeight
        anchors.centerIn: parent

        Rectangle {
            anchors.fill: parent
            color: "black"
        }

        Item {
            id: tabArea
            width: 93 * window_base.ptSize
            height: 70 * window_base.ptSize
        }

        Ms {
            id: ms
            x: 93 * window_base.ptSize
            y: 70 * window_base.ptSize
            width: parent.width - x
            height: parent.height - y
        }

        Mu {
            id: mu
            property bool m_f_visible: false
            function setVisible(b) { m_f_visible = b; }
            x: 100 * window_base.ptSize
            y: 0
            width: parent.width - x
            height: 70 * window_base.ptSize
            m_migi_shita: ms
            visible: m_f_visible && !ms.m_msinput_setting_active && !ms.m_msoutput_setting_active
        }

        Hu {
            id: hu
            x: 0
            y: 0
            visible: !ms.m_msinput_setting_active && !ms.m_msoutput_setting_active
            m_over_black: ms.msloader.m_ldr === "NOSELECT" && !mu.visible
        }

        Loader {
            id: mixSettingLoader
            objectName: "mixSettingLoader"
            property int currentMixNumber: 0
            property int mixCount: window_base.g_num_mix_strip
            anchors.fill: parent
            active: false
            source: "MixerSetting.qml"
        }
        Loader {
            id: gpiScreenLoader
            objectName: "gpiScreenLoader"
            property var m_list: []
            property var m_henkan: []
            anchors.fill: parent
            active: false
            source: "kzqml/GpiScreen.qml"

            function init_ch_list() {
                var list = ["DISABLE"];
                var tokens = ["DISABLE"];
                var i, m, d;
                for (i = 1; i <= window_base.g_num_input_strip; ++i) {
                    list.push("INPUT " + i + "\n" + inputZR4K.anlginName[i - 1]);
                    tokens.push("IN" + i);
                }
                if (window_base.g_f_mixermode) {
                    for (m = 1; m <= 4; ++m) {
                        list.push("MIX " + m + "\n" + mixZR4K.mixName[m - 1]);
                        tokens.push("MIX" + m);
                    }
                    for (m = 1; m <= 4; ++m) {
                        for (i = 1; i <= window_base.g_num_input_strip; ++i) {
                            list.push("MIX " + m + " - ANALOG IN " + i);
                            tokens.push("MIX" + m + "ANLGIN" + i);
                        }
                    }
                    for (m = 1; m <= 4; ++m) {
                        for (d = 1; d <= window_base.g_num_input_dante; ++d) {
                            list.push("MIX " + m + " - DANTE IN " + d);
                            tokens.push("MIX" + m + "DANTEIN" + d);
                        }
                    }
                }
                for (i = 1; i <= window_base.g_num_output_strip; ++i) {
                    list.push("OUTPUT " + i + "\n" + outputZR4K.anlgoutName[i - 1]);
                    tokens.push("OUT" + i);
                }
                m_list = list;
                m_henkan = tokens;
            }
        }
        Loader {
            id: exportedFilesScreenLoader
            objectName: "exportedFilesScreenLoader"
            anchors.fill: parent
            active: false
            source: "kzqml/ExportedFilesScreen.qml"
        }
        Loader {
            id: deviceManagerLoader
            objectName: "deviceManagerLoader"
            anchors.fill: parent
            active: false
            source: "kzqml/HuDeviceManagement.qml"
        }
        Loader {
            id: messageScreenLoader
            objectName: "messageScreenLoader"
            property string m_text: ""
            anchors.fill: parent
            active: false
            source: "kzqml/MessageScreen.qml"
            function showMessage(text) {
                m_text = text;
                active = true;
            }
        }
        Loader {
            id: confirmScreenLoader
            objectName: "confirmScreenLoader"
            property string m_text: ""
            property var m_callback_item: null
            anchors.fill: parent
            active: false
            source: "kzqml/ConfirmScreen.qml"
        }
        Loader {
            id: textInputScreenLoader
            objectName: "textInputScreenLoader"
            property string m_text: ""
            property string m_data: ""
            property var m_callback_item: null
            anchors.fill: parent
            active: false
            source: "kzqml/TextInputScreen.qml"
        }
        Loader {
            id: manualLoginScreenLoader
            objectName: "manualLoginScreenLoader"
            property string m_text: ""
            property string m_data: ""
            // The unit the remembered password was typed for.
            property string m_ipaddr: ""
            property var m_callback_item: null
            anchors.fill: parent
            active: false
            source: "kzqml/ManualLoginScreen.qml"
        }
        Loader {
            id: workinkScreenLoader
            objectName: "workinkScreenLoader"
            property var m_working: ({})
            anchors.fill: parent
            active: false
            source: "kzqml/WorkingScreen.qml"

            function show(key) {
                active = true;
                m_working[key] = true;
            }
            function hide(key) {
                m_working[key] = false;
                for (var k in m_working) {
                    if (m_working[k])
                        return;
                }
                active = false;
            }
            function hideAll() {
                for (var k in m_working)
                    m_working[k] = false;
                active = false;
            }
        }
        Loader {
            id: rwlogScreenLoader
            objectName: "rwlogScreenLoader"
            anchors.fill: parent
            active: false
            source: "kzqml/RWLogScreen.qml"
        }

        // Made with the first demo unit; start-up loads no font for it.
        Loader {
            anchors.top: parent.top
            anchors.topMargin: 10 * window_base.ptSize
            anchors.right: parent.right
            anchors.rightMargin: 10 * window_base.ptSize
            active: window_base.g_f_virtual_device
            sourceComponent: Component {
                Text {
                    objectName: "demoMark"
                    text: "DEMO MODE"
                    textFormat: Text.PlainText
                    color: "#50ffffff"
                    font.pixelSize: 40 * window_base.ptSize
                    font.weight: Font.Medium
                }
            }
        }
    }

    // Ends text editing on the next click anywhere; that click does nothing
    // else.
    MouseArea {
        id: focusRobber
        objectName: "focusRobber"
        property var victim: null
        anchors.fill: parent
        visible: false
        onPressed: {
            var field = victim;
            victim = null;
            visible = false;
            if (field)
                field.focus = false;
        }
    }
}
