import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"

// Slider with step buttons and a number field, for the compressor's attack
// and release.
Image {
    id: root
    readonly property real pt: window_base.ptNoWide
    property alias title: caption.text
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property alias value: slider.value
    property alias pressed: slider.pressed
    property alias validator: field.validator
    property alias m_textstring: field.m_bind_text
    property alias textInputFocus: field.activeFocus
    readonly property alias m_field: field
    readonly property alias m_slider: slider
    signal sigEnterOrReturn(var arg_text)

    source: "Resource/inputSetting/comp_meter_back.svg"
    width: 593 * pt
    height: 70 * pt
    sourceSize.width: width
    sourceSize.height: height

    Text {
        id: caption
        x: 0
        y: -15 * root.pt - height / 2
        color: "white"
        font.pixelSize: 12 * root.pt
    }

    Slider {
        id: slider
        objectName: "compSlider"
        x: 20 * root.pt
        y: 10 * root.pt
        width: 362 * root.pt
        height: 42 * root.pt
        snapMode: Slider.SnapAlways
        background: Rectangle {
            x: 0
            y: 18 * root.pt
            width: slider.width
            height: 6 * root.pt
            color: "black"
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                color: "#5d5d5d"
            }
        }
        handle: Image {
            x: slider.visualPosition * (slider.width - width)
            y: 8 * root.pt
            width: 17 * root.pt
            height: 24 * root.pt
            source: "Resource/inputSetting/TRIM_point.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
    }

    Rectangle {
        objectName: "compSliderDown"
        x: 395 * root.pt
        y: 20 * root.pt
        width: 50 * root.pt
        height: 30 * root.pt
        color: downArea.pressed ? window_base.enableBlue : "#767676"
        Image {
            anchors.centerIn: parent
            source: "Resource/up.svg"
            rotation: -90
            width: 16 * root.pt
            height: 10 * root.pt
        }
        MouseArea {
            id: downArea
            anchors.fill: parent
            onClicked: slider.value = Math.max(slider.from, slider.value - slider.stepSize)
        }
    }
    Rectangle {
        objectName: "compSliderUp"
        x: 450 * root.pt
        y: 20 * root.pt
        width: 50 * root.pt
        height: 30 * root.pt
        color: upArea.pressed ? window_base.enableBlue : "#767676"
        Image {
            anchors.centerIn: parent
            source: "Resource/up.svg"
            rotation: 90
            width: 16 * root.pt
            height: 10 * root.pt
        }
        MouseArea {
            id: upArea
            anchors.fill: parent
            onClicked: slider.value = Math.min(slider.to, slider.value + slider.stepSize)
        }
    }

    Rectangle {
        x: 510 * root.pt
        y: 20 * root.pt
        width: 40 * root.pt
        height: 30 * root.pt
        color: "black"
        Q61TextInput {
            id: field
            objectName: "compSliderField"
            anchors.fill: parent
            color: "white"
            font.pixelSize: 14 * root.pt
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            inputMethodHints: Qt.ImhDigitsOnly
            function enterOrReturn() { root.sigEnterOrReturn(text); }
        }
        WakuTF { m_trg_visible: field }
    }
    Text {
        x: 555 * root.pt
        y: 20 * root.pt
        height: 30 * root.pt
        verticalAlignment: Text.AlignVCenter
        text: "ms"
        color: "#767676"
        font.pixelSize: 14 * root.pt
    }
}
