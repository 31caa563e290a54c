import QtQuick 2.11
import QtQuick.Controls 2.4

// The "EXPORTED FILES" overlay: the preset files of the exported-file store,
// with import into the unit, rename, delete and lock per file.
Rectangle {
    id: root
    objectName: "exportedFilesScreen"
    readonly property real pt: window_base.ptSize
    readonly property var rows: typeof binfilelist !== "undefined" && binfilelist ? binfilelist : []
    property string m_pending_delete: ""

    anchors.fill: parent
    color: "black"

    Component.onCompleted: exportedFile.updateFileList()
    Component.onDestruction: exportedFile.clearFileList()

    // A file the store refused to delete (it is locked) or could not rename.
    Connections {
        target: exportedFile
        function onUserMessage(text) { messageScreenLoader.showMessage(text); }
    }

    QtObject {
        id: deleteCallback
        function ok() { exportedFile.deleteFile(root.m_pending_delete); }
        function cancel() {}
    }

    function askDelete(name) {
        m_pending_delete = name;
        confirmScreenLoader.m_text = "Delete Preset : " + name;
        confirmScreenLoader.m_callback_item = deleteCallback;
        confirmScreenLoader.active = true;
    }

    // Nothing behind the overlay reacts; a click on the background ends the
    // editing of a name.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
        onClicked: root.forceActiveFocus()
    }

    Rectangle {
        id: panel
        y: 11 * root.pt
        width: 1024 * root.pt
        height: 722 * root.pt
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 10 * root.pt
        color: "#292929"
        border.width: 1 * root.pt
        border.color: "#5b5b5b"

        Image {
            id: header
            anchors.right: parent.right
            width: 350 * root.pt
            height: 60 * root.pt
            source: "../Resource/name.svg"
            sourceSize.width: width
            sourceSize.height: height

            Text {
                x: 20 * root.pt
                y: 8 * root.pt
                text: "EXPORTED FILES"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 18 * root.pt
            }

            Rectangle {
                objectName: "exportedClose"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 10 * root.pt
                width: 72 * root.pt
                height: 40 * root.pt
                radius: 5 * root.pt
                color: "transparent"
                border.width: 1 * root.pt
                border.color: "#646464"
                Image {
                    anchors.centerIn: parent
                    width: (closeArea.pressed ? 23 : 20) * root.pt
                    height: width
                    source: "../Resource/close.svg"
                    sourceSize.width: width
                    sourceSize.height: height
                }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    onClicked: exportedFilesScreenLoader.active = false
                }
            }
        }

        Text {
            objectName: "exportedEmptyText"
            x: 65 * root.pt
            y: 111 * root.pt
            width: 970 * root.pt
            height: 600 * root.pt
            visible: root.rows.length === 0
            text: "No Exported Files."
            textFormat: Text.PlainText
            color: "snow"
            font.bold: true
            font.pixelSize: 25 * root.pt
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Flickable {
            id: list
            objectName: "exportedList"
            x: 65 * root.pt
            y: 111 * root.pt
            width: 940 * root.pt
            height: 600 * root.pt
            clip: true
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            ScrollBar.vertical: ScrollBar {
                id: vbar
                visible: list.contentHeight > list.height
                policy: ScrollBar.AlwaysOn
                contentItem: PresetScrollBarItem { m_pressed: vbar.pressed }
            }

            Column {
                id: column
                width: parent.width
                Repeater {
                    objectName: "exportedRepeater"
                    model: root.rows
                    delegate: fileRow
                }
            }
        }
    }

    Component {
        id: fileRow
        Item {
            id: row
            objectName: "exportedRow" + index
            readonly property var node: modelData
            readonly property string fileName: node ? node.fileName : ""
            readonly property bool locked: node ? node.lock : false
            width: 900 * root.pt
            height: 56 * root.pt

            Rectangle {
                width: 454 * root.pt
                height: 44 * root.pt
                color: rowField.activeFocus ? "black" : "#3c3c3c"
                border.width: 3 * root.pt
                border.color: rowField.activeFocus ? "#82abc8" : "#3c3c3c"

                TextInput {
                    id: rowField
                    objectName: "exportedRowName"
                    anchors.fill: parent
                    anchors.leftMargin: 12 * root.pt
                    anchors.rightMargin: 12 * root.pt
                    verticalAlignment: TextInput.AlignVCenter
                    color: "white"
                    font.bold: true
                    font.pixelSize: 15 * root.pt
                    clip: true
                    selectByMouse: true
                    validator: RegExpValidator { regExp: /[^\x00-\x1f\x7f]*/ }
                    text: row.fileName
                    Component.onCompleted: {
                        cursorPosition = 0;
                        ensureVisible(0);
                    }
                    onActiveFocusChanged: {
                        if (activeFocus) {
                            // A locked file keeps its name.
                            if (row.locked) {
                                focus = false;
                                return;
                            }
                            focusRobber.victim = rowField;
                            focusRobber.visible = true;
                        } else {
                            if (focusRobber.victim === rowField)
                                focusRobber.victim = null;
                            focusRobber.visible = false;
                        }
                    }
                }
            }

            PresetButton {
                objectName: "exportedRowImport"
                x: 460 * root.pt
                width: 105 * root.pt
                height: 44 * root.pt
                m_label: "IMPORT"
                onClicked: comm.requestImportPreset(row.fileName)
            }

            Rectangle {
                x: 571 * root.pt
                width: 93 * root.pt
                height: 44 * root.pt
                radius: 3 * root.pt
                color: "black"
            }

            PresetButton {
                objectName: "exportedRowRename"
                x: 670 * root.pt
                width: 105 * root.pt
                height: 44 * root.pt
                m_label: "RENAME"
                onClicked: exportedFile.renameFile(row.fileName, rowField.text)

                Rectangle {
                    objectName: "exportedRenameCover"
                    anchors.fill: parent
                    visible: rowField.text === row.fileName
                    color: "#bb3c3c3c"
                    MouseArea {
                        anchors.fill: parent
                    }
                }
            }

            PresetButton {
                objectName: "exportedRowDelete"
                x: 781 * root.pt
                width: 105 * root.pt
                height: 44 * root.pt
                m_label: "DELETE"
                onClicked: root.askDelete(row.fileName)
            }

            PresetLockSlider {
                objectName: "exportedRowLock"
                x: 571 * root.pt
                width: 315 * root.pt
                height: 44 * root.pt
                m_end: 222
                m_panelBase: 93
                m_keyWidth: 93
                m_initialLock: row.locked
                onLockRequested: {
                    if (f_lock)
                        exportedFile.lockFile(row.fileName);
                    else
                        exportedFile.unlockFile(row.fileName);
                }
            }
        }
    }
}
