import QtQuick 2.11

// The device browser panel at the left edge of the window.
Rectangle {
    id: root
    objectName: "hu"
    readonly property real pt: window_base.ptSize
    property bool m_demo_used: false
    property int m_version_taps: 0
    readonly property alias m_listview: listView
    readonly property alias m_expand_button: expand
    // The menu's popup, once the menu has been opened.
    readonly property QtObject m_menu: menuLoader.item ? menuLoader.item.m_popup : null

    // Set while nothing but black lies beneath the panel (no page, no top
    // bar).
    property bool m_over_black: false

    width: expand.m_expand ? parent.width : 93 * pt
    height: parent.height
    color: "#b2000000"
    clip: true

    // The panel dims what it covers; over black that gives black. An opaque
    // black plate then hides the dimming, so that neither it nor the black
    // beneath is blended or painted.
    Rectangle {
        anchors.fill: parent
        visible: root.m_over_black
        color: "black"
    }

    // Keeps clicks from passing through to the page below.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    UdpListView {
        id: listView
        x: 5 * root.pt
        y: 0
        width: 888 * root.pt
        height: 600 * root.pt
        m_wide: expand.m_expand
    }

    HuExpandButton {
        id: expand
    }

    Rectangle {
        id: menuButton
        objectName: "huMenuButton"
        x: 5 * root.pt
        y: 675 * root.pt
        width: 48 * root.pt
        height: 48 * root.pt
        radius: 3 * root.pt
        color: menuArea.pressed ? "#80818283" : "#40000000"
        Column {
            anchors.centerIn: parent
            spacing: 9 * root.pt - 3 * root.pt
            Repeater {
                model: 3
                Rectangle {
                    width: 28 * root.pt
                    height: 3 * root.pt
                    color: "#707070"
                }
            }
        }
        MouseArea {
            id: menuArea
            anchors.fill: parent
            onClicked: root.openMenu()
        }
    }

    // The menu is loaded the first time it is opened: it is the only part of
    // the first screen that needs the controls module.
    Loader {
        id: menuLoader
        objectName: "huMenuLoader"
        active: false
        source: "HuMenu.qml"
        onLoaded: {
            item.m_button = menuButton;
            item.m_demo_used = Qt.binding(function () { return root.m_demo_used; });
        }
    }
    Connections {
        target: menuLoader.item
        function onChosen(index) { root.menuChosen(index); }
    }
    function openMenu() {
        menuLoader.active = true;
        menuLoader.item.m_popup.open();
    }

    // The typed-in address arrives here from the text entry dialog.
    QtObject {
        id: manualIpCallback
        function ok() {
            dataSettings.manualIp = textInputScreenLoader.m_data;
            udpkz.addManualTarget(textInputScreenLoader.m_data);
        }
        function cancel() {}
    }

    function menuChosen(index) {
        if (index === 0) {
            textInputScreenLoader.m_text = "LOGIN WITH IP ADDRESS";
            textInputScreenLoader.m_data = dataSettings.manualIp;
            textInputScreenLoader.m_callback_item = manualIpCallback;
            textInputScreenLoader.active = true;
        } else if (index === 1) {
            deviceManagerLoader.active = true;
        } else if (index === 2) {
            udpkz.addTestTarget();
            m_demo_used = true;
        }
    }

    HuLabelArea {
        id: versionLabel
        objectName: "versionLabel"
        visible: expand.m_expand
        anchors.right: parent.right
        anchors.rightMargin: 20 * root.pt
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * root.pt
        m_rightText: true
        m_text: "VERSION : " + ver.appVer + "\nBUILD : " + ver.appBuild

        // Hidden input: seven taps on the version label, each within 500 ms of
        // the one before, switch the debug mode on. Reading the version does
        // not take seven quick taps.
        MouseArea {
            objectName: "versionTapArea"
            anchors.fill: parent
            onClicked: {
                root.m_version_taps = versionTapTimer.running ? root.m_version_taps + 1 : 1;
                versionTapTimer.restart();
                if (root.m_version_taps >= 7) {
                    root.m_version_taps = 0;
                    window_base.g_f_debugmode = true;
                }
            }
        }
        Timer {
            id: versionTapTimer
            interval: 500
        }
    }

    // The debug mode's label and log button are made when they are first
    // shown (the debug mode starts off): start-up then lays out no text and
    // loads no font for them.
    Loader {
        objectName: "debugLabel"
        visible: expand.m_expand && window_base.g_f_debugmode
        anchors.right: versionLabel.left
        anchors.rightMargin: 20 * root.pt
        anchors.bottom: versionLabel.bottom
        active: false
        onVisibleChanged: {
            if (visible)
                active = true;
        }
        sourceComponent: Component {
            HuLabelArea {
                color: "#80ff0000"
                m_text_color: "white"
                m_text: "- Debug Mode -\nNO WARRANTY"
            }
        }
    }

    Item {
        objectName: "huLogButton"
        visible: window_base.g_f_debugmode
        x: 60 * root.pt
        y: 687 * root.pt
        width: 28 * root.pt
        height: 25 * root.pt
        onVisibleChanged: {
            if (visible)
                logButtonLoader.active = true;
        }
        // By its file, so that start-up does not load the button's document.
        Loader {
            id: logButtonLoader
            anchors.fill: parent
            active: false
            source: "DbgButton.qml"
            onLoaded: item.m_text = "log"
        }
        Connections {
            target: logButtonLoader.item
            function onClicked() { rwlogScreenLoader.active = true; }
        }
    }
}
