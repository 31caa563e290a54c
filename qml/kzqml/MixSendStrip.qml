import QtQuick 2.11
import ".."

// One send strip of the mixer page: the send of one analog or Dante input
// into the selected mix, with its send fader, send mute, group button and a
// send meter computed from the source's level and the send level.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property int m_stripIndex: 0
    readonly property bool m_f_anlg: m_stripIndex < 4
    readonly property int m_index: m_stripIndex % 4
    readonly property int m_chno: m_index + 1
    readonly property int m_num_of_ch: m_f_anlg ? window_base.g_num_input_strip : window_base.g_num_input_dante
    // A strip beyond the unit's inputs is hidden and holds only its fader,
    // which the page's grouping reads; the rest is made when it is shown.
    readonly property bool shown: m_index < m_num_of_ch
    property int currentMix: 0
    property bool m_groupButton_enable: false
    property bool m_f_mute: false

    property alias faderPressed: fader.faderPressed
    property alias text_dB: fader.text_dB
    property alias textFocus: fader.textFocus
    readonly property alias m_fader: fader

    signal groupButtonClicked(bool enable)
    signal muteClicked()
    signal shuttlePressed()
    signal shuttleReleased()

    readonly property string sendKey: (m_f_anlg ? "Anlgin" : "Dantein") + m_chno
    readonly property string channelName: m_f_anlg ? String(inputZR4K.anlginName[m_index])
                                                   : String(inputZR4K.danteinName[m_index])
    readonly property real sourceLevel: !shown ? -99.9
                                               : (m_f_anlg ? Number(inputZR4K.anlginSendMeterData[m_index])
                                                           : Number(inputZR4K.danteinMeterData[m_index]))

    width: 94 * pt
    height: 666 * pt

    function faderdBChange(dB) {
        fader.set_dB = dB;
    }
    function getFader() {
        return mixZR4K["mix" + sendKey + "Fader"][currentMix];
    }
    function setFader(dB) {
        mixZR4K["setMix" + sendKey + "Fader"](currentMix, dB);
    }
    function reloadFader() {
        if (parts.item)
            parts.item.resetMeter();
        fader.compFlag = false;
        fader.set_dB = getFader();
        fader.compFlag = true;
    }
    onCurrentMixChanged: reloadFader()

    // The level the send meter shows: nothing while muted or at minus
    // infinity, else the source level plus the send level. While the value
    // field is edited the last committed level counts.
    function faderLevel(text) {
        return text === "-inf." ? -99.9 : Number(text);
    }
    readonly property real sendLevel: {
        var text = fader.textFocus ? fader.oldText : fader.text_dB;
        if (m_f_mute || text === undefined || text === "-inf.")
            return -99.9;
        return sourceLevel + faderLevel(String(text));
    }

    function senderMatches(mix) {
        return !fader.faderPressed && mix === currentMix;
    }
    // Renaming a Dante input through the text entry dialog.
    QtObject {
        id: renameCallback
        function ok() {
            inputZR4K.setDanteinName(root.m_index, textInputScreenLoader.m_data);
        }
        function cancel() {}
    }
    function openRename() {
        if (m_f_anlg)
            return;
        textInputScreenLoader.m_text = "Change Dante Input " + m_chno + " Name:";
        textInputScreenLoader.m_data = channelName;
        textInputScreenLoader.m_callback_item = renameCallback;
        textInputScreenLoader.active = true;
    }

    Item {
        id: content
        objectName: "stripContent"
        x: 4 * root.pt
        width: 90 * root.pt
        height: parent.height
        visible: root.shown

        Rectangle {
            id: body
            y: 64 * root.pt
            width: parent.width
            height: parent.height - y
            color: "#454545"

            // Everything but the fader, made only while the strip is shown.
            Loader {
                id: parts
                objectName: "stripParts"
                anchors.fill: parent
                active: root.shown
                sourceComponent: Item {
                    function resetMeter() {
                        sendMeter.resetParam();
                    }

                    MixPenta {
                        id: header
                        objectName: "stripHeader"
                        y: -body.y
                        width: parent.width
                        height: 63 * root.pt
                        m_html5_color: root.m_f_anlg ? "rgb(56,56,115)" : "rgb(49,49,49)"
                        Image {
                            x: 4 * root.pt
                            y: 4 * root.pt
                            width: parent.width - 8 * root.pt
                            height: 14 * root.pt
                            fillMode: Image.PreserveAspectFit
                            horizontalAlignment: Image.AlignHCenter
                            source: (root.m_f_anlg ? "kzres/mixer_ch_a-" : "kzres/mixer_ch_d-") + root.m_chno + ".svg"
                        }
                        Text {
                            objectName: "stripName"
                            x: 6 * root.pt
                            y: 25 * root.pt
                            width: parent.width - 12 * root.pt
                            text: root.channelName
                            textFormat: Text.PlainText
                            color: "#acacac"
                            font.bold: true
                            font.pixelSize: 13 * root.pt
                            elide: Text.ElideRight
                        }
                        MouseArea {
                            objectName: "stripHeaderArea"
                            anchors.fill: parent
                            onClicked: root.openRename()
                        }
                    }

                    MixMeter {
                        id: sendMeter
                        objectName: "sendMeter"
                        x: 0
                        y: 0
                        height: 440 * root.pt
                        m_real_dB: root.sendLevel
                    }

                    InputMute {
                        id: mute
                        objectName: "sendMute"
                        x: 4 * root.pt
                        y: 496 * root.pt
                        m_f_mute: root.m_f_mute
                        onClicked: root.muteClicked()
                    }
                    CursorUp {
                        objectName: "sendUp"
                        true_x: 48 * root.pt
                        true_y: 474 * root.pt
                        onClicked: {
                            root.shuttlePressed();
                            fader.increment();
                            root.shuttleReleased();
                        }
                    }
                    CursorDown {
                        objectName: "sendDown"
                        true_x: 48 * root.pt
                        true_y: 518 * root.pt
                        onClicked: {
                            root.shuttlePressed();
                            fader.decrement();
                            root.shuttleReleased();
                        }
                    }
                    InputGroup {
                        objectName: "sendGroup"
                        true_x: 15 * root.pt
                        true_y: body.height - 30 * root.pt - 8 * root.pt
                        m_enable: root.m_groupButton_enable
                        onClicked: root.groupButtonClicked(!root.m_groupButton_enable)
                    }
                }
            }

            Fader {
                id: fader
                objectName: "sendFader"
                property bool compFlag: false
                z: 1
                x: 40 * root.pt
                height: 460 * root.pt
                margin: 24 * root.pt
                m_text_db.y: 7 * root.pt
                m_text_db.height: 16 * root.pt
                Component.onCompleted: {
                    set_dB = root.getFader();
                    compFlag = true;
                }
                onFaderValueChanged: {
                    if (compFlag)
                        root.setFader(text_dB === "-inf." ? "-INF" : text_dB);
                }
                onShuttlePressed: root.shuttlePressed()
                onShuttleReleased: root.shuttleReleased()
            }
            Rectangle {
                x: fader.x + fader.m_text_db.x
                y: fader.y + fader.m_text_db.y
                width: fader.m_text_db.width
                height: fader.m_text_db.height
                color: "black"
                z: 0.5
            }
            Text {
                x: fader.x + fader.m_text_db.x
                y: fader.y + fader.m_text_db.y + fader.m_text_db.height
                width: fader.m_text_db.width
                horizontalAlignment: Text.AlignHCenter
                text: "dB"
                textFormat: Text.PlainText
                color: "silver"
                font.bold: true
                font.pixelSize: 9 * root.pt
            }
        }
    }
}
