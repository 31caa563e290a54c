import QtQuick 2.11
import QtQuick.Controls 2.4
import QtQuick.Dialogs 1.0

// The debug page for the people who install and test units.
Rectangle {
    id: root
    objectName: "msDbg"
    readonly property real pt: window_base.ptSize
    readonly property real rowHeight: 25 * pt
    readonly property var fsList: ["44100", "48000", "88200", "96000"]
    readonly property alias m_fileDialogLoader: fileDialogLoader

    color: "black"

    Component.onCompleted: udpkz.kickVirtualDevice()

    // The rate the unit reports, in Hz as the list writes it; "" when the
    // report is no number.
    function fsIndexOf(rate) {
        var hz = String(Number(rate) * 1000);
        return fsList.indexOf(hz);
    }

    // A folder as a file URL, every path segment percent-encoded, so that a
    // "#", "%" or "?" in a folder name stays part of the path; "" for none.
    function folderUrl(path) {
        if (path === "")
            return "";
        var segments = String(path).replace(/\\/g, "/").split("/");
        if (segments[0] !== "")
            segments.unshift("");
        for (var i = 0; i < segments.length; ++i) {
            // A drive letter stays as it is.
            if (!(i === 1 && /^[A-Za-z]:$/.test(segments[i])))
                segments[i] = encodeURIComponent(segments[i]);
        }
        return "file://" + segments.join("/");
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10 * root.pt
        color: "#AAAAAA"
        radius: 10 * root.pt

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 10 * root.pt
            clip: true
            contentHeight: column.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            // The last rows lie below the fold of the design window.
            ScrollBar.vertical: ScrollBar {
                id: vbar
                objectName: "dbgScrollBar"
                policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                contentItem: PresetScrollBarItem { m_pressed: vbar.pressed }
            }

            Column {
                id: column
                x: 110 * root.pt
                spacing: 20 * root.pt

                Item { width: 1; height: root.rowHeight }
                Text {
                    text: "DEBUG CONSOLE :"
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 15 * root.pt
                    font.weight: Font.Medium
                }
                Item { width: 1; height: root.rowHeight }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "Logout (disconnect) :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    DbgButton {
                        objectName: "dbgLogout"
                        m_text: "LOGOUT"
                        onClicked: udpkz.closeDevice("")
                    }
                }
                Item { width: 1; height: root.rowHeight }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "Meter Random (virtual device) :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    DbgButton {
                        objectName: "dbgMeterRandom"
                        m_text: window_base.g_f_meter_random ? "ON" : "OFF"
                        onClicked: {
                            window_base.g_f_meter_random = !window_base.g_f_meter_random;
                            comm.directMessageToVTCP("METER_RANDOM", window_base.g_f_meter_random ? "ON" : "OFF");
                        }
                    }
                }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "Meter Value (virtual device) :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    Rectangle {
                        width: 111 * root.pt
                        height: root.rowHeight
                        color: "#F2F2F2"
                        border.width: 1 * root.pt
                        border.color: "#454545"
                        radius: 3 * root.pt
                        TextInput {
                            id: meterValue
                            objectName: "dbgMeterValue"
                            anchors.fill: parent
                            text: "0.0"
                            clip: true
                            horizontalAlignment: TextInput.AlignHCenter
                            verticalAlignment: TextInput.AlignVCenter
                            font.pixelSize: 15 * root.pt
                            font.weight: Font.Medium
                            // "0.0" or a negative level with one decimal, down to -99.9.
                            validator: RegExpValidator { regExp: /0\.0|-[0-9]{1,2}\.[0-9]/ }
                            onActiveFocusChanged: {
                                if (activeFocus) {
                                    focusRobber.victim = meterValue;
                                    focusRobber.visible = true;
                                } else {
                                    focusRobber.visible = false;
                                }
                            }
                        }
                    }
                    DbgButton {
                        objectName: "dbgMeterSet"
                        m_text: "SET"
                        onClicked: comm.directMessageToVTCP("METER_VALUE", meterValue.text)
                    }
                    Text { height: root.rowHeight; text: "from -99.9 to 0.0"; textFormat: Text.PlainText; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt }
                }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "(virtual devices ignore fader and trim.)"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12 * root.pt }
                }
                Item { width: 1; height: root.rowHeight }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "Fs (vitrual device) :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    ComboBox {
                        id: fsBox
                        objectName: "dbgFs"
                        width: 126 * root.pt
                        height: root.rowHeight
                        model: root.fsList
                        currentIndex: -1
                        Component.onCompleted: currentIndex = root.fsIndexOf(systemZR4K.samplingRate)
                        onActivated: systemZR4K.setFs(root.fsList[index])
                        background: Rectangle {
                            color: "#F2F2F2"
                            radius: 3 * root.pt
                        }
                        contentItem: Text {
                            leftPadding: 30 * root.pt
                            text: fsBox.displayText
                            textFormat: Text.PlainText
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 15 * root.pt
                        }
                        indicator: Image {
                            source: "../Resource/up.svg"
                            rotation: 180
                            height: (fsBox.pressed ? 12 : 10) * root.pt
                            sourceSize.height: height
                            fillMode: Image.PreserveAspectFit
                            x: fsBox.width - 12 * root.pt - width / 2
                            y: (fsBox.height - height) / 2
                        }
                    }
                }
                Item { width: 1; height: 3 * root.rowHeight }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "meter on/off :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    MeterOnOff {}
                }
                Item { width: 1; height: 8 * root.rowHeight }

                Row {
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "LOG :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    DbgButton {
                        objectName: "dbgLogOpen"
                        m_text: "OPEN"
                        onClicked: rwlogScreenLoader.active = true
                    }
                }
                Item { width: 1; height: root.rowHeight }

                Row {
                    visible: isWindows || isMac
                    spacing: 10 * root.pt
                    Text { width: 247 * root.pt; height: root.rowHeight; text: "send .plvcmd file :"; textFormat: Text.PlainText; horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignVCenter; font.bold: true; font.pixelSize: 15 * root.pt; font.weight: Font.Medium }
                    DbgButton {
                        objectName: "dbgFile"
                        m_text: "file..."
                        onClicked: {
                            fileDialogLoader.active = true;
                            fileDialogLoader.item.open();
                        }
                    }
                }
                Item { width: 1; height: root.rowHeight }
            }
        }
    }

    // Made on first use: the dialog keeps its own settings and needs none
    // until then.
    Loader {
        id: fileDialogLoader
        active: false
        sourceComponent: commandFileDialog
    }
    Component {
        id: commandFileDialog
        FileDialog {
            title: Qt.locale().name.substring(0, 2) === "ja" ? "NAGASHIKOMIするファイルを選択" : "Select plvcmd file"
            folder: root.folderUrl(exportedFile.dirName)
            nameFilters: ["Preset files (*.plvcmd)"]
            selectExisting: true
            onAccepted: comm.nagashikomi(fileUrl)
        }
    }
}
