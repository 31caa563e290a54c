import QtQuick 2.11

// The device browser's list: one UdpDevice per unit the device list reports.
Flickable {
    id: root
    objectName: "udpListView"
    readonly property real pt: window_base.ptSize
    property string m_selectedIpaddr: ""
    property var m_selectedObject: null
    property bool m_wide: true
    property bool m_sgr_proof: false
    // A login is being handed to the device list; the previous unit's
    // closing notices that arrive meanwhile do not end the click in hand.
    property bool m_f_selecting: false
    // The selected unit's login was refused: the unit drops the link next,
    // and that error needs no message of its own.
    property bool m_f_refused: false
    property var m_entries: []
    readonly property int count: column.children.length

    clip: true
    contentWidth: width
    contentHeight: column.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: root.width
    }

    // Made with the first unit: the window starts without one, and start-up
    // then does not load the entry's document.
    property Component entryComponent: null

    // The password prompt answers here.
    QtObject {
        id: loginCallback
        property int m_model_index: -1
        function ok() {
            var entry = root.entryAt(m_model_index);
            if (!entry)
                return;
            entry.m_passwd = manualLoginScreenLoader.m_data;
            entry.m_f_tcpinitializing = true;
            root.selectDevice(entry.m_ipaddr, entry.m_passwd);
        }
        function cancel() {
            root.m_sgr_proof = false;
        }
    }

    function entries() {
        var list = [];
        for (var i = 0; i < column.children.length; ++i)
            list.push(column.children[i]);
        return list;
    }
    function entryAt(index) {
        if (index < 0 || index >= column.children.length)
            return null;
        return column.children[index];
    }
    function entriesAt(ip) {
        return entries().filter(function (e) { return e.m_ipaddr === ip; });
    }
    function copyFields(entry, record, onlyChanged) {
        for (var key in record) {
            if (key.indexOf("m_") !== 0 || !(key in entry))
                continue;
            if (onlyChanged && entry[key] === record[key])
                continue;
            entry[key] = record[key];
        }
    }

    Connections {
        target: udpkz
        ignoreUnknownSignals: true
        function onToUiNode(json) { root.informFromCPP(json); }
        function onErrorUdp() { root.removeAll(); }
    }

    function informFromCPP(json) {
        var record;
        try {
            record = JSON.parse(json);
        } catch (e) {
            return;
        }
        if (record === null || typeof record !== "object")
            return;
        switch (record.action) {
        case "ulv_add": informAddFromCPP(record); break;
        case "ulv_update": informUpdateFromCPP(record); break;
        case "ulv_remove": informRemoveFromCPP(record); break;
        case "ulv_message": informMessageFromCPP(record); break;
        default: break;
        }
    }

    function removeAll() {
        var all = entries();
        for (var i = 0; i < all.length; ++i) {
            all[i].parent = null;
            all[i].destroy();
        }
        m_selectedObject = null;
        m_selectedIpaddr = "";
    }

    function informAddFromCPP(record) {
        if (!entryComponent)
            entryComponent = Qt.createComponent("UdpDevice.qml");
        entryComponent.createObject(column, { m_list: root, m_wide: Qt.binding(function () { return root.m_wide; }) });
        var all = entries();
        for (var i = 0; i < all.length; ++i) {
            var entry = all[i];
            if (!entry.m_f_new)
                continue;
            entry.m_f_new = false;
            copyFields(entry, record, false);
            if (!entry.m_f_tcpclosing) {
                entry.m_passwd = dataSettings.autoLoginPassword;
                udpkz.testLoginDevice(entry.m_ipaddr, entry.m_passwd);
            }
            break;
        }
    }

    function informUpdateFromCPP(record) {
        var found = entriesAt(record.m_ipaddr);
        if (found.length === 0)
            return;
        copyFields(found[0], record, true);
        // A unit marked unusable cannot answer a login in hand.
        if (found[0].m_f_zombie && root.m_sgr_proof)
            root.m_sgr_proof = false;
    }

    function informRemoveFromCPP(record) {
        var found = entriesAt(record.m_ipaddr);
        if (found.length === 0)
            return;
        var entry = found[0];
        if (entry.m_ipaddr === m_selectedIpaddr) {
            m_selectedObject = null;
            m_selectedIpaddr = "";
        }
        entry.parent = null;
        entry.destroy();
    }

    function leaveSelectedUnit() {
        mu.setVisible(false);
        mu.unSelectedTab();
        ms.clearMsloader();
        window_base.clearAllWorking();
    }

    function informMessageFromCPP(record) {
        var message = record.message;
        var info = record.additionalInfo === undefined ? "" : String(record.additionalInfo);
        var ip = record.m_ipaddr;
        var i;
        var all = entries();

        if (message === "KZNOTICE_CB_RELOGIN") {
            for (i = 0; i < all.length; ++i) {
                if (all[i].m_f_tcpinitializing)
                    continue;
                // The selected unit's open session runs with the password
                // the user gave; a test login beside it would only be
                // refused and take the selection away.
                if (all[i].m_f_selected && all[i].m_ipaddr === m_selectedIpaddr)
                    continue;
                all[i].m_f_tcpinitializing = true;
                all[i].m_f_passwd_valid = false;
                all[i].m_passwd = dataSettings.autoLoginPassword;
                udpkz.testLoginDevice(all[i].m_ipaddr, all[i].m_passwd);
            }
            return;
        }

        var selectedOne = (ip === m_selectedIpaddr && ip !== undefined && ip !== "")
            || record.m_f_selected_one === true;
        if (selectedOne) {
            var selected = m_selectedObject;
            switch (message) {
            case "KZNOTICE_CB_TCPDISCONNECTED":
                if (selected)
                    selected.m_f_tcpclosing = false;
                // A login that ends with the link cannot answer any more.
                if (!m_f_selecting)
                    m_sgr_proof = false;
                break;
            case "KZNOTICE_CB_SELECTED_ONE_LOGOUT":
                m_selectedIpaddr = "";
                if (selected)
                    selected.m_f_selected = false;
                m_selectedObject = null;
                if (!m_f_selecting)
                    m_sgr_proof = false;
                mu.setVisible(false);
                mu.unSelectedTab();
                ms.clearMsloader();
                if (info !== "")
                    messageScreenLoader.showMessage(info);
                window_base.clearAllWorking();
                return;
            case "KZNOTICE_CB_TCPERROR":
                leaveSelectedUnit();
                if (selected)
                    selected.m_f_selected = false;
                if (!m_f_refused)
                    messageScreenLoader.showMessage("TCP ERROR\n\n" + info);
                break;
            case "KZNOTICE_CB_COMMAND_TIMEOUT":
                m_sgr_proof = false;
                udpkz.closeDevice("Command Timeout.");
                break;
            case "KZNOTICE_CB_TCPINITLOGINFAILED":
            case "KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED":
                refusedSelectedLogin(message, ip);
                break;
            default:
                break;
            }
        }

        for (i = 0; i < all.length; ++i) {
            var entry = all[i];
            if (entry.m_ipaddr !== ip)
                continue;
            switch (message) {
            case "KZNOTICE_CB_TCPDISCONNECTED":
                entry.m_f_tcpclosing = false;
                break;
            case "KZNOTICE_CB_TCPINITCOMPLETED":
                entry.m_f_passwd_valid = true;
                entry.m_f_tcpinitializing = false;
                break;
            case "KZNOTICE_CB_TCPINITLOGINFAILED":
                entry.m_f_passwd_valid = false;
                entry.m_f_tcpclosing = true;
                entry.m_f_tcpinitializing = false;
                m_sgr_proof = false;
                break;
            case "KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED":
                entry.m_f_passwd_valid = false;
                entry.m_f_tcpinitializing = false;
                m_sgr_proof = false;
                break;
            case "KZNOTICE_CB_TCPINIT_ALLGET":
                entry.m_f_passwd_valid = true;
                entry.m_f_tcpinitializing = false;
                entry.m_f_selected = true;
                m_sgr_proof = false;
                m_selectedObject = entry;
                m_selectedIpaddr = entry.m_ipaddr;
                mu.setVisible(true);
                if (mu.m_tabtext === "PRESET")
                    presetkz.initialize();
                break;
            case "KZNOTICE_CB_TCPERROR":
                entry.m_f_tcpinitializing = false;
                m_sgr_proof = false;
                break;
            case "KZNOTICE_CB_COMMAND_TIMEOUT":
                entry.m_f_tcpinitializing = false;
                break;
            case "KZNOTICE_CB_PASSWORD_CHANGE":
                entry.m_passwd = info;
                break;
            default:
                break;
            }
        }
    }

    // The unit refused the login of the selected unit: the busy overlay of the
    // parameter read would never end, so it goes, and the user is told.
    function refusedSelectedLogin(message, ip) {
        m_f_refused = true;
        workinkScreenLoader.hide("ALLGET");
        var found = entriesAt(ip);
        var entry = found.length > 0 ? found[0] : m_selectedObject;
        if (entry)
            entry.m_f_selected = false;
        if (m_selectedObject === entry) {
            m_selectedObject = null;
            m_selectedIpaddr = "";
        }
        if (message === "KZNOTICE_CB_TCPINITLOGINFAILED" && entry)
            openPasswordPrompt(entry);
        else
            messageScreenLoader.showMessage("ANOTHER USER ALREADY CONNECTED");
    }

    function openPasswordPrompt(entry) {
        var index = entries().indexOf(entry);
        if (manualLoginScreenLoader.m_ipaddr !== entry.m_ipaddr)
            manualLoginScreenLoader.m_data = "";
        manualLoginScreenLoader.m_ipaddr = entry.m_ipaddr;
        manualLoginScreenLoader.m_text = entry.m_nickname;
        loginCallback.m_model_index = index;
        manualLoginScreenLoader.m_callback_item = loginCallback;
        manualLoginScreenLoader.active = true;
    }

    function selectDevice(ip, passwd) {
        m_f_refused = false;
        m_f_selecting = true;
        udpkz.selectDevice(ip, passwd);
        m_f_selecting = false;
    }

    function entryClicked(entry) {
        if (m_sgr_proof)
            return;
        m_sgr_proof = true;
        changeSelect(entry.m_ipaddr);
    }

    function changeSelect(ip) {
        expand.m_expand = false;
        var all = entries();
        var taken = null;
        for (var i = 0; i < all.length; ++i) {
            if (all[i].m_ipaddr !== ip)
                continue;
            if (all[i].m_f_selected) {
                m_sgr_proof = false;
                continue;
            }
            taken = all[i];
            break;
        }
        if (!taken)
            return;
        if (!taken.m_f_passwd_valid) {
            openPasswordPrompt(taken);
            return;
        }
        window_base.showWorking("ALLGET");
        window_base.clearGroup();
        m_selectedIpaddr = ip;
        if (m_selectedObject)
            m_selectedObject.m_f_selected = false;
        taken.m_f_selected = true;
        taken.m_f_tcpinitializing = true;
        selectDevice(taken.m_ipaddr, taken.m_passwd);
        m_selectedObject = taken;
    }
}
