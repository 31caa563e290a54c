import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"

// A stepped slider with a value field and two step buttons, for the noise
// compensator's times and thresholds.
Item {
    id: root
    property real ptSize: window_base.ptSize
    property alias title: titleText.text
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias value: slider.value
    readonly property alias pressed: slider.pressed
    property alias validator: field.validator
    readonly property alias textInputFocus: field.activeFocus
    property string unit: "sec"
    readonly property alias m_field: field
    signal enterOrReturn(var text)

    width: 341 * ptSize
    height: 46 * ptSize

    function shownText(v) {
        return String(Math.round(v * 10) / 10);
    }
    function step(delta) {
        slider.value = Math.min(slider.to, Math.max(slider.from, slider.value + delta));
    }

    Image {
        anchors.fill: parent
        source: "Resource/mixerSetting/MIX_gain_gap.svg"
    }
    Text {
        id: titleText
        y: -20 * root.ptSize
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 13 * root.ptSize
    }

    Slider {
        id: slider
        objectName: "sliderControl"
        x: 8 * root.ptSize
        y: (root.height - height) / 2
        width: 176 * root.ptSize
        height: 28 * root.ptSize
        stepSize: 1
        snapMode: Slider.SnapAlways
        background: Rectangle {
            y: (slider.height - height) / 2
            width: slider.width
            height: 6 * root.ptSize
            color: "black"
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                color: "#5d5d5d"
            }
        }
        handle: Image {
            x: slider.visualPosition * (slider.width - width)
            y: (slider.height - height) / 2
            width: 17 * root.ptSize
            height: 24 * root.ptSize
            source: "Resource/inputSetting/TRIM_point.svg"
        }
    }

    Rectangle {
        id: fieldPlate
        x: 184 * root.ptSize
        y: (root.height - height) / 2
        width: 40 * root.ptSize
        height: 24 * root.ptSize
        color: "white"
        TextInput {
            id: field
            objectName: "sliderField"
            anchors.fill: parent
            anchors.margins: 2 * root.ptSize
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: 13 * root.ptSize
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: root.shownText(slider.value)
            clip: true
            Keys.onReturnPressed: root.commit()
            Keys.onEnterPressed: root.commit()
            Keys.onEscapePressed: {
                text = root.shownText(slider.value);
                focus = false;
            }
            onActiveFocusChanged: {
                if (activeFocus) {
                    focusRobber.victim = field;
                    focusRobber.visible = true;
                } else {
                    if (focusRobber.victim === field)
                        focusRobber.victim = null;
                    focusRobber.visible = false;
                    text = root.shownText(slider.value);
                }
            }
        }
        WakuTF {
            m_trg_visible: field
            m_trg_waku: fieldPlate
        }
    }
    Text {
        x: fieldPlate.x + fieldPlate.width + 3 * root.ptSize
        anchors.verticalCenter: fieldPlate.verticalCenter
        text: root.unit
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 11 * root.ptSize
    }
    // An entry the field's validator holds unfinished (empty, a lone minus
    // sign) is dropped: the field shows the value again.
    function commit() {
        var text = field.text;
        var complete = field.acceptableInput;
        field.focus = false;
        if (complete)
            root.enterOrReturn(text);
        field.text = root.shownText(slider.value);
    }

    Rectangle {
        objectName: "sliderDown"
        x: 254 * root.ptSize
        y: (root.height - height) / 2
        width: 40 * root.ptSize
        height: 28 * root.ptSize
        color: downArea.pressed ? window_base.enableBlue : "#767676"
        Image {
            anchors.centerIn: parent
            rotation: 270
            height: 10 * root.ptSize
            fillMode: Image.PreserveAspectFit
            source: "Resource/up.svg"
        }
        MouseArea {
            id: downArea
            anchors.fill: parent
            onClicked: root.step(-slider.stepSize)
        }
    }
    Rectangle {
        objectName: "sliderUp"
        x: 298 * root.ptSize
        y: (root.height - height) / 2
        width: 40 * root.ptSize
        height: 28 * root.ptSize
        color: upArea.pressed ? window_base.enableBlue : "#767676"
        Image {
            anchors.centerIn: parent
            rotation: 90
            height: 10 * root.ptSize
            fillMode: Image.PreserveAspectFit
            source: "Resource/up.svg"
        }
        MouseArea {
            id: upArea
            anchors.fill: parent
            onClicked: root.step(slider.stepSize)
        }
    }
}
