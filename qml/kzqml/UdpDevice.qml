import QtQuick 2.11

// One unit of the device browser. The m_ properties are filled from the
// device list's records.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property var m_list: null
    property bool m_wide: true

    property string m_ipaddr: ""
    property string m_modelname: ""
    property string m_nickname: ""
    property string m_version: ""
    property string m_build: ""
    property string m_uuid: ""
    property var m_f_virtual_device: 0
    property bool m_f_flag_another_user_connected: false
    property bool m_f_manual_ip: false
    property bool m_f_zombie: false
    property bool m_f_selected_one: false
    // Read by a login; the list's first record does not carry them, so the
    // tile shows these until a login has read the real ones.
    property string m_tcp_mac: "."
    property string m_tcp_sn: "0000000"
    property string m_tcp_fwver: "."
    property string m_tcp_modelname: ""
    property string m_tcp_nickname: ""
    property string m_passwd: ""
    property bool m_f_passwd_valid: false
    property bool m_f_tcpinitializing: true
    property bool m_f_tcpclosing: false
    property bool m_f_selected: false
    property bool m_f_new: true

    readonly property real w: (m_wide ? 385 : 85) * pt
    readonly property bool busy: m_f_tcpinitializing || m_f_tcpclosing
    readonly property string loginStateText: !m_f_passwd_valid ? "NOT LOGGED IN"
        : (m_passwd === dataSettings.autoLoginPassword ? "AUTO-LOGIN" : "MANUAL")
    readonly property string infoText: (m_f_flag_another_user_connected ? "ANOTHER_USER " : "")
        + (m_f_manual_ip ? "MANUAL-IP " : "")
        + (m_f_virtual_device ? "[VIRTUAL DEVICE] " : (window_base.g_f_debugmode ? m_ipaddr + " " : ""))
        + (window_base.g_f_debugmode ? m_tcp_fwver + " " + m_tcp_mac + " " + m_tcp_sn : "")
    readonly property string tileState: !m_f_passwd_valid ? "off" : (m_f_selected ? "select" : "on")

    onM_f_passwd_validChanged: {
        if (m_f_passwd_valid)
            m_f_flag_another_user_connected = false;
    }

    width: 400 * pt
    height: 77 * pt

    Image {
        id: tile
        y: 10 * root.pt
        width: root.w
        height: 67 * root.pt
        sourceSize.width: width
        sourceSize.height: height
        source: "kzres/device_" + root.tileState + (root.m_wide ? "_long" : "") + ".svg"

        Rectangle {
            anchors.fill: parent
            radius: 2 * root.pt
            color: area.pressed ? "#44000000" : "transparent"
        }
        Text {
            objectName: "entryName"
            x: 2 * root.pt
            width: root.w - 10 * root.pt
            height: 17 * root.pt
            text: root.m_nickname
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 12 * root.pt
            color: root.m_f_selected ? "white" : "black"
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            objectName: "entryModel"
            x: 2 * root.pt
            y: 22 * root.pt
            width: root.w - 10 * root.pt
            height: 13 * root.pt
            text: root.m_modelname
            textFormat: Text.PlainText
            font.pixelSize: 11 * root.pt
            elide: Text.ElideRight
        }
        Text {
            x: 2 * root.pt
            y: 33 * root.pt
            height: 14 * root.pt
            text: "LOGIN"
            textFormat: Text.PlainText
            font.pixelSize: 9 * root.pt
            color: "#444444"
        }
        Rectangle {
            x: 33 * root.pt
            y: 43 * root.pt
            width: root.w - 43 * root.pt
            height: 1 * root.pt
            color: "#444444"
        }
        Image {
            visible: root.loginStateText === "MANUAL"
            x: 2 * root.pt
            y: 48 * root.pt
            width: 15 * root.pt
            height: 12 * root.pt
            sourceSize.width: width
            sourceSize.height: height
            source: "kzres/manual_mark.svg"
        }
        Text {
            objectName: "entryLoginState"
            x: (root.loginStateText === "MANUAL" ? 20 : 2) * root.pt
            y: 47 * root.pt
            height: 14 * root.pt
            text: root.loginStateText
            textFormat: Text.PlainText
            font.pixelSize: 10 * root.pt
        }
        Text {
            objectName: "entryInfo"
            visible: root.m_wide
            x: 98 * root.pt
            y: 47 * root.pt
            // Up to the tile's edge, with the margin the name keeps; a line
            // too long for it is set smaller, and one too long even then is
            // cut with an ellipsis.
            width: Math.min(290 * root.pt, root.w - x - 8 * root.pt)
            height: 14 * root.pt
            text: root.infoText
            textFormat: Text.PlainText
            font.pixelSize: 11 * root.pt
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9 * root.pt
            elide: Text.ElideRight
        }
        MouseArea {
            id: area
            objectName: "entryClickArea"
            anchors.fill: parent
            onClicked: {
                if (root.m_list)
                    root.m_list.entryClicked(root);
            }
        }
    }

    Rectangle {
        objectName: "entryBusyCover"
        anchors.fill: tile
        visible: root.busy
        color: "#80282828"
        MouseArea {
            anchors.fill: parent
        }
        // Loaded while the entry is busy; the browser's start-up screen
        // does without the controls module it needs.
        Loader {
            width: 64 * root.pt
            height: 64 * root.pt
            anchors.centerIn: parent
            active: parent.visible
            source: "UdpDeviceBusy.qml"
        }
    }
    Rectangle {
        objectName: "entryZombieCover"
        anchors.fill: tile
        visible: root.m_f_zombie
        color: "#80382828"
        MouseArea {
            anchors.fill: parent
        }
    }
}
