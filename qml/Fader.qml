import QtQuick 2.11
import "kzqml"
import "Fader.js" as FaderJs

// Vertical level control: a value field above a groove with gauge lines and a
// knob. It keeps a value text, moves the knob and tells its owner through
// `faderValueChanged()` when the text changed; the owner sends the text to
// the unit and feeds the unit's reports back through `set_dB`.
Item {
    id: root
    objectName: "fader"
    // Scale of the sizes below; detail panels give their own.
    property real pt: window_base.ptSize

    property var set_dB
    property alias text_dB: field.text
    property bool textFocus: false
    readonly property alias m_text_db: field
    property bool faderPressed: false
    property var oldText
    property string pre_edit_val: ""

    property real margin: 4 * pt
    property color gaugeColor: "#848484"
    property color mizoColor: "#282828"
    property real knobLineWidth: 2 * pt
    property real knobHalfHeight: 22 * pt
    property real knobWidth: 36 * pt
    property real zeroLineWidth: 2 * pt
    property real travel0db: 0.21

    readonly property real travelLength: lengthOfTravel()
    readonly property alias m_knob: knob
    readonly property alias m_knob_area: knobArea

    signal shuttlePressed()
    signal shuttleReleased()
    signal faderValueChanged()

    // Set while a commit or a knob move rewrites the text, so that one change
    // reports once, at its end.
    property bool m_committing: false

    width: 46 * pt
    height: 480 * pt

    onSet_dBChanged: {
        var v = set_dB;
        m_committing = true;
        if (typeof v === "string") {
            field.text = v;
        } else {
            var n = Number(v);
            if (n < FaderJs.minimumDB)
                field.text = "-inf.";
            else if (n > 10)
                field.text = "10.0";
            else
                field.text = n.toFixed(1);
        }
        m_committing = false;
        enterOrReturn();
    }

    function report() {
        if (field.activeFocus)
            return;
        if (field.text !== oldText) {
            oldText = field.text;
            faderValueChanged();
        }
    }

    // Keeps the value text in its canonical forms.
    function normalise() {
        var t = field.text;
        if (t.indexOf("\u221e") >= 0 || t === "-100" || t === "-INF" || t === "-Infinity") {
            field.text = "-inf.";
            return;
        }
        if (t === "-0.0") {
            field.text = "0.0";
            return;
        }
        if (t === "-if" || t === "-if." || t === "-in.") {
            field.text = "-i";
            return;
        }
        if (!m_committing)
            report();
    }

    // Ends an edit and makes the text a level. Losing the focus commits, so
    // an edit in progress ends through the focus handler.
    function enterOrReturn() {
        if (field.activeFocus) {
            field.focus = false;
            return;
        }
        commitText();
    }

    function commitText() {
        m_committing = true;
        var t = field.text;
        if (t === "-" || /^-[iI]/.test(t) || (t !== "" && isNaN(Number(t))))
            field.text = "-inf.";
        else if (t === "")
            field.text = "0.0";
        if (field.text.indexOf("-inf.") === 0) {
            moveKnob(1);
        } else {
            field.text = Number(field.text).toFixed(1);
            moveKnob(FaderJs.dBtoTravel(field.text));
        }
        if (field.text === "-Infinity")
            field.text = "-inf.";
        m_committing = false;
        report();
        field.cursorVisible = false;
    }

    // Computed from the travel area at the moment of asking: a resize
    // handler runs before the bound length follows.
    function lengthOfTravel() {
        return Math.max(0, travelArea.height - 2 * pt - 2 * knobHalfHeight);
    }

    function moveKnob(travel) {
        knob.y = lengthOfTravel() * travel;
    }

    function increment() {
        var t = field.text;
        if (t.indexOf("-inf.") === 0) {
            set_dB = FaderJs.minimumDB;
            return;
        }
        var v = Number(t);
        if (v >= 10)
            return;
        set_dB = v + 0.1;
    }

    function decrement() {
        var t = field.text;
        if (t.indexOf("-inf.") === 0)
            return;
        set_dB = Number(t) - 0.1;
    }

    function endEdit() {
        if (field.activeFocus)
            field.focus = false;
    }

    function gauging() {
        travel0db = FaderJs.dBtoTravel(0);
    }

    onGaugeColorChanged: gauge.place()
    Component.onCompleted: {
        gauging();
        gauge.ready = true;
        gauge.place();
    }

    TextInput {
        id: field
        objectName: "faderField"
        x: 2 * root.pt
        y: 2 * root.pt
        z: 10
        width: root.width + 2 * root.pt
        height: 28 * root.pt
        color: "white"
        font.pixelSize: 13 * root.pt
        font.weight: Font.Medium
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        selectByMouse: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegExpValidator {
            regExp: /(-[0-9][0-9]\.[0-9]|10\.0|-100|-?[0-9]\.[0-9]|-I|-IN|-INF|-INF\.|-IF|-IF\.|-IN\.|I)/i
        }
        onTextChanged: root.normalise()

        Keys.onReturnPressed: {
            event.accepted = true;
            root.enterOrReturn();
        }
        Keys.onEnterPressed: {
            event.accepted = true;
            root.enterOrReturn();
        }
        Keys.onEscapePressed: {
            event.accepted = true;
            field.text = root.pre_edit_val;
            field.focus = false;
        }
        onActiveFocusChanged: {
            if (activeFocus) {
                root.pre_edit_val = text;
                cursorVisible = true;
                root.textFocus = true;
                if (typeof focusRobber !== "undefined" && focusRobber) {
                    focusRobber.victim = field;
                    focusRobber.visible = true;
                }
                root.shuttlePressed();
                return;
            }
            if (typeof focusRobber !== "undefined" && focusRobber) {
                if (focusRobber.victim === field)
                    focusRobber.victim = null;
                focusRobber.visible = false;
            }
            if (text === "")
                text = root.pre_edit_val;
            root.commitText();
            root.textFocus = false;
            root.shuttleReleased();
        }

        WakuTF {}
    }

    Item {
        id: travelArea
        objectName: "faderTravelArea"
        anchors.top: field.bottom
        anchors.topMargin: root.margin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        onHeightChanged: {
            if (field.activeFocus) {
                field.text = root.pre_edit_val;
                field.focus = false;
                return;
            }
            root.m_committing = true;
            root.moveKnob(field.text.indexOf("-inf.") === 0 ? 1 : FaderJs.dBtoTravel(field.text));
            root.m_committing = false;
        }

        Rectangle {
            id: groove
            anchors.horizontalCenter: parent.horizontalCenter
            width: 6 * root.pt
            height: parent.height
            color: root.mizoColor
        }

        Item {
            id: gauge
            anchors.fill: parent
            anchors.topMargin: root.knobHalfHeight
            anchors.bottomMargin: root.knobHalfHeight
            readonly property real lineX: 5 * root.pt
            readonly property real lineWidth: 19 * root.pt
            // A line at each level of FaderJs.scaleLines: plain items placed by
            // one function rather than by four bindings each, since a page
            // holds a dozen faders and bindings are a large part of its cost.
            // The lines are placed once the fader is complete: the sizes
            // settle in several steps while it is made, and placing at each
            // step cost more than making the lines.
            property bool ready: false
            function place() {
                if (!ready)
                    return;
                var lines = children;
                var levels = FaderJs.scaleLines;
                var travels = FaderJs.travels;
                var span = height - 1;
                var x = lineX;
                var w = lineWidth;
                var c = root.gaugeColor;
                for (var i = 0; i < levels.length; ++i) {
                    var line = lines[i];
                    line.x = x;
                    line.y = span * travels[levels[i]];
                    line.width = w;
                    line.color = c;
                }
            }
            onHeightChanged: place()
            onLineXChanged: place()
            onLineWidthChanged: place()
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            Rectangle { height: 1 }
            // The 0 dB line is longer and centred.
            Rectangle {
                x: (gauge.width - width) / 2
                y: (gauge.height - 1) * root.travel0db - height / 2
                width: 48 * root.pt
                height: root.zeroLineWidth
                color: root.gaugeColor
            }
        }

        Item {
            id: knob
            objectName: "faderKnob"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.knobWidth
            height: 2 * root.knobHalfHeight + 2 * root.pt
            onYChanged: {
                var length = root.lengthOfTravel();
                if (length <= 0)
                    return;
                field.text = FaderJs.levelText(FaderJs.travelToDB(y / length));
            }
            Image {
                anchors.centerIn: parent
                source: "Resource/nob_30x47.png"
                width: 30 * root.pt
                height: 47 * root.pt
            }
            MouseArea {
                id: knobArea
                objectName: "faderKnobArea"
                anchors.fill: parent
                drag.target: knob
                drag.axis: Drag.YAxis
                drag.minimumY: 0
                drag.maximumY: root.travelLength
                drag.threshold: 0
                onPressed: {
                    root.endEdit();
                    root.shuttlePressed();
                }
                onReleased: root.shuttleReleased()
                onCanceled: root.shuttleReleased()
                onDoubleClicked: {
                    root.endEdit();
                    root.set_dB = 0;
                }
            }
        }
    }
}
