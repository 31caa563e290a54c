import QtQuick 2.11
import QtQuick.Controls 2.4
import "A1lib.js" as A1lib

// The PRESET page: the unit's used preset slots, saving the current settings
// under a name, and the actions on single and ticked presets. Every action
// goes to the preset list model; the rows change when it publishes the
// re-read list.
Rectangle {
    id: root
    objectName: "msPreset"
    readonly property real pt: window_base.ptSize
    readonly property var rows: typeof presetModel !== "undefined" && presetModel ? presetModel : []
    readonly property bool showExport: isWindows || isMac
    property int target_index: -1
    property int target_no: -1
    property string target_text: ""
    property int m_pending_delete_no: -1
    readonly property int maxNameBytes: 96

    color: "black"

    Component.onCompleted: presetkz.initialize()
    Component.onDestruction: presetkz.clearPresetDataToUI()

    function nameFits(text) {
        return text !== "" && A1lib.utf8byteLength(text) <= maxNameBytes;
    }

    function coverSave() {
        uncoverAnimation.stop();
        saveCover.opacity = 0.73;
    }
    function uncoverSave() {
        if (saveCover.opacity > 0 && !uncoverAnimation.running)
            uncoverAnimation.start();
    }

    // The SAVE button follows the typed name.
    function updateSaveState() {
        var text = nameField.text;
        if (text === "" || A1lib.utf8byteLength(text) > maxNameBytes) {
            coverSave();
            return;
        }
        var lower = text.toLowerCase();
        for (var i = 0; i < rows.length; ++i) {
            if (String(rows[i].presetName).toLowerCase() === lower) {
                saveButton.m_label = "SAVE";
                if (rows[i].lock)
                    coverSave();
                else
                    uncoverSave();
                return;
            }
        }
        saveButton.m_label = "SAVE AS...";
        uncoverSave();
    }

    function save() {
        if (window_base.g_f_virtual_device && !window_base.g_f_debugmode) {
            messageScreenLoader.showMessage("The virtual device does not support this function.");
            return;
        }
        // A full list refuses SAVE even for the name of an existing preset.
        if (rows.length >= presetkz.numOfPresets) {
            messageScreenLoader.showMessage("ERROR:\nPRESETS FULL");
            return;
        }
        var text = nameField.text;
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].presetName === text) {
                target_index = i;
                target_no = rows[i].no;
                target_text = text;
                confirmScreenLoader.m_text = "OVERWRITE : " + text;
                confirmScreenLoader.m_callback_item = overwriteCallback;
                confirmScreenLoader.active = true;
                return;
            }
        }
        presetkz.save(-1, text);
        nameField.text = "";
    }

    QtObject {
        id: overwriteCallback
        function ok() {
            presetkz.save(root.target_no, root.target_text);
            nameField.text = "";
            root.target_index = -1;
        }
        function cancel() {
            root.target_index = -1;
        }
    }
    QtObject {
        id: deleteSelectedCallback
        function ok() { presetkz.selectedDelete(); }
        function cancel() {}
    }
    QtObject {
        id: deleteCallback
        function ok() { presetkz.cleared(root.m_pending_delete_no); }
        function cancel() {}
    }

    function askDelete(no, name) {
        m_pending_delete_no = no;
        confirmScreenLoader.m_text = "Delete Preset : " + name;
        confirmScreenLoader.m_callback_item = deleteCallback;
        confirmScreenLoader.active = true;
    }

    function selectAll() {
        for (var i = 0; i < rows.length; ++i)
            rows[i].selected = true;
    }

    function deleteSelected() {
        var any = false;
        for (var i = 0; i < rows.length; ++i)
            any = any || rows[i].selected;
        if (!any)
            return;
        confirmScreenLoader.m_text = "Delete Selected presets...";
        confirmScreenLoader.m_callback_item = deleteSelectedCallback;
        confirmScreenLoader.active = true;
    }

    function nameInUse(text) {
        for (var i = 0; i < rows.length; ++i)
            if (rows[i].presetName === text)
                return true;
        return false;
    }

    // A click on the background ends the editing of the text fields.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Rectangle {
        id: nameFrame
        x: 16 * root.pt
        y: 28 * root.pt
        width: 364 * root.pt
        height: 34 * root.pt
        color: nameField.activeFocus ? "black" : "#82abdc"
        border.width: 2 * root.pt
        border.color: nameField.activeFocus ? "#82abdc" : "black"

        TextInput {
            id: nameField
            objectName: "presetNameField"
            x: 12 * root.pt
            width: parent.width - 20 * root.pt
            height: parent.height
            verticalAlignment: TextInput.AlignVCenter
            color: activeFocus ? "snow" : "black"
            font.pixelSize: 15 * root.pt
            clip: true
            selectByMouse: true
            validator: RegExpValidator { regExp: /[^"\x00-\x1f\x7f]*/ }
            onTextChanged: root.updateSaveState()
            Keys.onEscapePressed: {
                text = "";
                focus = false;
            }
            Keys.onReturnPressed: focus = false
            Keys.onEnterPressed: focus = false
            onActiveFocusChanged: {
                if (activeFocus) {
                    focusRobber.victim = nameField;
                    focusRobber.visible = true;
                } else {
                    if (focusRobber.victim === nameField)
                        focusRobber.victim = null;
                    focusRobber.visible = false;
                }
            }
        }
    }

    PresetButton {
        id: saveButton
        objectName: "presetSaveButton"
        x: 390 * root.pt
        y: 30 * root.pt
        width: 100 * root.pt
        height: 30 * root.pt
        m_label: "SAVE AS..."
        m_color: window_base.disableGray
        m_color_pressed: window_base.disableGray_pressed
        onClicked: root.save()

        Rectangle {
            id: saveCover
            objectName: "presetSaveCover"
            anchors.fill: parent
            color: "#3c3c3c"
            opacity: 0.73
            MouseArea {
                anchors.fill: parent
                enabled: saveCover.opacity > 0.1
            }
            NumberAnimation {
                id: uncoverAnimation
                target: saveCover
                property: "opacity"
                to: 0
                duration: 200
                easing.type: Easing.OutCubic
            }
        }
    }

    PresetButton {
        objectName: "presetListUpdate"
        x: 20 * root.pt
        y: 100 * root.pt
        m_label: "LIST\nUPDATE"
        onClicked: presetkz.initialize()
    }
    PresetButton {
        objectName: "presetSelectAll"
        x: 390 * root.pt
        y: 100 * root.pt
        m_label: "SELECT\nALL"
        onClicked: root.selectAll()
    }
    PresetButton {
        objectName: "presetExportSelected"
        x: 540 * root.pt
        y: 100 * root.pt
        visible: root.showExport
        m_label: "EXPORT\nSELECTED"
        onClicked: presetkz.selectedExport(systemZR4K.modelName)
    }
    PresetButton {
        objectName: "presetDeleteSelected"
        x: 690 * root.pt
        y: 100 * root.pt
        m_label: "DELETE\nSELECTED"
        onClicked: root.deleteSelected()
    }

    Text {
        objectName: "presetEmptyText"
        x: 20 * root.pt
        y: 160 * root.pt
        width: 900 * root.pt
        height: 490 * root.pt
        visible: root.rows.length === 0
        text: "No Presets."
        textFormat: Text.PlainText
        color: "snow"
        font.bold: true
        font.pixelSize: 25 * root.pt
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Flickable {
        id: list
        objectName: "presetList"
        x: 20 * root.pt
        y: 160 * root.pt
        width: 900 * root.pt
        height: 490 * root.pt
        clip: true
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        ScrollBar.vertical: ScrollBar {
            id: vbar
            objectName: "presetScrollBar"
            visible: list.contentHeight > list.height
            policy: ScrollBar.AlwaysOn
            contentItem: PresetScrollBarItem { m_pressed: vbar.pressed }
        }

        Column {
            id: column
            width: parent.width
            Repeater {
                model: root.rows
                delegate: presetRow
            }
        }
    }

    Component {
        id: presetRow
        Item {
            id: row
            objectName: "presetRow" + index
            readonly property var node: modelData
            readonly property int no: node ? node.no : -1
            readonly property string presetName: node ? node.presetName : ""
            readonly property bool locked: node ? node.lock : false
            width: 900 * root.pt
            height: 56 * root.pt

            Rectangle {
                y: 53 * root.pt
                width: 850 * root.pt
                height: 3 * root.pt
                color: "#5a5a5a"
            }

            PresetCheck {
                objectName: "presetRowCheck"
                m_f_selected: row.node ? row.node.selected : false
                onClicked: row.node.selected = !row.node.selected
            }

            Rectangle {
                x: 51 * root.pt
                y: 14 * root.pt
                width: 293 * root.pt
                height: 38 * root.pt
                color: rowField.activeFocus ? "black" : "#3c3c3c"
                border.width: 3 * root.pt
                border.color: rowField.activeFocus ? "#82abc8" : "#3c3c3c"

                TextInput {
                    id: rowField
                    objectName: "presetRowName"
                    anchors.fill: parent
                    anchors.leftMargin: 12 * root.pt
                    anchors.rightMargin: 12 * root.pt
                    verticalAlignment: TextInput.AlignVCenter
                    color: "white"
                    font.pixelSize: 15 * root.pt
                    clip: true
                    selectByMouse: true
                    validator: RegExpValidator { regExp: /[^\x00-\x1f\x7f]*/ }
                    text: row.presetName
                    Component.onCompleted: {
                        cursorPosition = 0;
                        ensureVisible(0);
                    }
                    Keys.onEscapePressed: {
                        text = row.presetName;
                        focus = false;
                    }
                    onActiveFocusChanged: {
                        if (activeFocus) {
                            // A locked preset keeps its name.
                            if (row.locked) {
                                focus = false;
                                return;
                            }
                            focusRobber.victim = rowField;
                            focusRobber.visible = true;
                        } else {
                            if (text === "")
                                text = row.presetName;
                            if (focusRobber.victim === rowField)
                                focusRobber.victim = null;
                            focusRobber.visible = false;
                        }
                    }
                }
            }

            Rectangle {
                x: 350 * root.pt
                y: 14 * root.pt
                width: 80 * root.pt
                height: 38 * root.pt
                radius: 3 * root.pt
                color: "#3c3c3c"
            }

            PresetButton {
                objectName: "presetRowRename"
                x: 434 * root.pt
                y: 14 * root.pt
                width: 80 * root.pt
                height: 38 * root.pt
                m_label: "RENAME"
                enabled: rowField.text !== row.presetName && root.nameFits(rowField.text)
                onClicked: {
                    if (root.nameInUse(rowField.text)) {
                        rowField.text = row.presetName;
                        messageScreenLoader.showMessage("That name is already in use.");
                        return;
                    }
                    presetkz.setName(row.no, rowField.text);
                }
            }
            PresetButton {
                objectName: "presetRowDelete"
                x: 518 * root.pt
                y: 14 * root.pt
                width: 80 * root.pt
                height: 38 * root.pt
                m_label: "DELETE"
                onClicked: root.askDelete(row.no, row.presetName)
            }
            PresetButton {
                objectName: "presetRowCopy"
                x: 602 * root.pt
                y: 14 * root.pt
                width: 80 * root.pt
                height: 38 * root.pt
                m_label: "COPY"
                onClicked: {
                    if (root.rows.length >= 50) {
                        messageScreenLoader.showMessage("ERROR:\nPRESETS FULL");
                        return;
                    }
                    presetkz.copy(row.no);
                }
            }
            PresetButton {
                objectName: "presetRowLoad"
                x: 686 * root.pt
                y: 14 * root.pt
                width: 80 * root.pt
                height: 38 * root.pt
                m_label: "LOAD"
                onClicked: presetkz.load(row.no)
            }
            PresetButton {
                objectName: "presetRowExport"
                x: 770 * root.pt
                y: 14 * root.pt
                width: 80 * root.pt
                height: 38 * root.pt
                visible: root.showExport
                m_label: "EXPORT"
                onClicked: presetkz.exportToFile(row.no, systemZR4K.modelName)
            }

            // Over the track, RENAME and DELETE: a locked row's RENAME and
            // DELETE lie under the key's panel.
            PresetLockSlider {
                objectName: "presetRowLock"
                x: 350 * root.pt
                y: 14 * root.pt
                width: 248 * root.pt
                height: 38 * root.pt
                m_end: 170
                m_panelBase: 78
                m_keyWidth: 78
                m_initialLock: row.locked
                onLockRequested: presetkz.lock(row.no, f_lock)
            }
        }
    }
}
