import QtQuick 2.11
import QtTest 1.2
import "qrc:/kzqml"
import "qrc:/kzqml/A1lib.js" as A1lib

// The bound text field, the arrow buttons and the script library.
TestCase {
    id: tc
    name: "SharedWidgets"
    when: windowShown

    property var win: null
    // The field finds the main window's click catcher by name, the arrow
    // buttons the window's scale.
    property var focusRobber: null
    property var window_base: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        focusRobber = findChild(win, "focusRobber");
        verify(focusRobber !== null);
        window_base = win;
        tryVerify(function () { return win.visible; });
    }
    function cleanupTestCase() {
        win.destroy();
    }

    Component {
        id: fieldComponent
        Q61TextInput {
            property var committed: []
            property int focusEnds: 0
            property int bindChanges: 0
            width: 200
            height: 30
            font.pixelSize: 14
            function enterOrReturn() { committed = committed.concat([text]); }
            function hookFocusFalse() { focusEnds += 1; }
            function hookTextChange() { bindChanges += 1; }
        }
    }

    function makeField(bound, restore) {
        var content = findChild(win.contentItem, "contentArea");
        var field = createTemporaryObject(fieldComponent, content,
            { m_bind_text: bound, m_f_kuuhaku_modoshi: restore, x: 200, y: 300 });
        verify(field !== null);
        return field;
    }
    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }
    function clearField(field) {
        field.selectAll();
        keyClick(Qt.Key_Backspace);
    }

    function test_commit_data() {
        return [
            { tag: "Return with a new text", restore: true, clear: true, type: "NEW", end: "return", committed: ["NEW"], shown: "NEW" },
            { tag: "Enter with a new text", restore: true, clear: true, type: "NEW", end: "enter", committed: ["NEW"], shown: "NEW" },
            { tag: "unchanged text sends nothing", restore: true, clear: false, type: "", end: "return", committed: [], shown: "OLD" },
            { tag: "emptied, restore on", restore: true, clear: true, type: "", end: "return", committed: [], shown: "OLD" },
            { tag: "emptied, restore off", restore: false, clear: true, type: "", end: "return", committed: [""], shown: "" },
            { tag: "Escape drops the edit", restore: true, clear: true, type: "NEW", end: "escape", committed: [], shown: "OLD" },
            { tag: "a click elsewhere commits", restore: true, clear: true, type: "NEW", end: "click", committed: ["NEW"], shown: "NEW" },
            { tag: "emptied, restore on, click elsewhere", restore: true, clear: true, type: "", end: "click", committed: [], shown: "OLD" },
        ];
    }
    function test_commit(data) {
        var field = makeField("OLD", data.restore);
        mouseClick(field);
        verify(field.activeFocus);
        verify(focusRobber.visible, "the click catcher is up while editing");
        compare(focusRobber.victim, field);
        if (data.clear)
            clearField(field);
        typeText(data.type);
        if (data.end === "return")
            keyClick(Qt.Key_Return);
        else if (data.end === "enter")
            keyClick(Qt.Key_Enter);
        else if (data.end === "escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(win.contentItem, 900, 700);
        compare(field.committed, data.committed);
        compare(field.text, data.shown);
        verify(!field.activeFocus);
        verify(!focusRobber.visible);
        compare(field.focusEnds, 1);
    }

    function test_enterCommitsAnUnfinishedText() {
        var field = makeField("", false);
        // A text is acceptable only from three characters on.
        field.validator = Qt.createQmlObject(
            'import QtQuick 2.11; RegExpValidator { regExp: /[a-z]{3,8}/ }', field);
        mouseClick(field);
        typeText("ab");
        verify(!field.acceptableInput);
        keyClick(Qt.Key_Return);
        compare(field.committed, ["ab"]);
    }

    function test_boundValueFollowsTheModel() {
        var field = makeField("A", true);
        compare(field.text, "A");
        var before = field.bindChanges;
        field.m_bind_text = "B";
        compare(field.text, "B");
        compare(field.bindChanges, before + 1);
        // Also while the user is editing.
        mouseClick(field);
        typeText("xyz");
        field.m_bind_text = "C";
        compare(field.text, "C");
        keyClick(Qt.Key_Return);
        compare(field.committed, []);
    }

    function test_defaultValidator() {
        var field = makeField("", true);
        mouseClick(field);
        typeText("a\"b");
        field.insert(field.length, "\n");
        field.insert(field.length, "\u007f");
        compare(field.text, "ab");
        keyClick(Qt.Key_Escape);
    }

    // The four arrow buttons are one button with four arrows: the same
    // properties and signals, the same plate, and a click area reaching
    // `wide` beyond the plate.
    Component { id: upComponent; CursorUp {} }
    Component { id: downComponent; CursorDown {} }
    Component { id: leftComponent; CursorLeft {} }
    Component { id: rightComponent; CursorRight {} }
    SignalSpy { id: arrowClicks; signalName: "clicked" }
    SignalSpy { id: arrowReleases; signalName: "released" }
    SignalSpy { id: arrowPresses; signalName: "pressedSignal" }

    function makeArrow(component, x) {
        var content = findChild(win.contentItem, "contentArea");
        var arrow = createTemporaryObject(component, content, { true_x: x, true_y: 200 });
        verify(arrow !== null);
        return arrow;
    }
    // Names of the properties, signals and functions an object offers.
    function members(o) {
        var names = [];
        for (var k in o)
            names.push(k);
        return names.sort();
    }
    function arrowPlate(arrow) {
        for (var i = 0; i < arrow.children.length; ++i)
            if (arrow.children[i].radius !== undefined)
                return arrow.children[i];
        return null;
    }

    function test_arrowButtonsAreAlike_data() {
        return [
            { tag: "up", component: upComponent, image: "s_up.svg" },
            { tag: "down", component: downComponent, image: "s_down.svg" },
            { tag: "left", component: leftComponent, image: "s_left.svg" },
            { tag: "right", component: rightComponent, image: "s_right.svg" },
        ];
    }
    function test_arrowButtonsAreAlike(data) {
        var arrow = makeArrow(data.component, 300);
        compare(members(arrow), members(makeArrow(upComponent, 600)), "the same members as the up arrow");
        compare(arrow.wide, 4);
        compare([arrow.x, arrow.y, arrow.width, arrow.height], [296, 196, 43, 43]);
        var plate = arrowPlate(arrow);
        verify(plate !== null);
        compare([plate.x, plate.y, plate.width, plate.height, plate.radius], [4, 4, 35, 35, 2]);
        verify(Qt.colorEqual(plate.color, "#838383"));
        var image = plate.children[0];
        compare(String(image.source).split("/").pop(), data.image);
        compare(image.height, 9.75);

        arrowClicks.clear();
        arrowReleases.clear();
        arrowPresses.clear();
        arrowClicks.target = arrow;
        arrowReleases.target = arrow;
        arrowPresses.target = arrow;
        // A press just outside the plate still hits the button.
        mousePress(arrow, 1, 1);
        verify(arrow.pressed);
        verify(Qt.colorEqual(plate.color, "#616161"));
        compare(arrowPresses.count, 1);
        mouseRelease(arrow, 1, 1);
        verify(!arrow.pressed);
        compare(arrowReleases.count, 1);
        compare(arrowClicks.count, 1);
        // Every arrow hands its owner the mouse event with the click.
        compare(arrowClicks.signalArguments[0][0].button, Qt.LeftButton);
        compare(arrowReleases.signalArguments[0][0].button, Qt.LeftButton);
    }

    function test_splitNumber_data() {
        return [
            { tag: "MIX3", text: "MIX3", result: ["MIX", "3"] },
            { tag: "MIX", text: "MIX", result: ["MIX", ""] },
            { tag: "OUT", text: "OUT", result: ["OUT", ""] },
            { tag: "DANTE12", text: "DANTE12", result: ["DANTE", "12"] },
            { tag: "digits only", text: "123", result: [] },
            { tag: "empty", text: "", result: [] },
        ];
    }
    function test_splitNumber(data) {
        compare(A1lib.split_number(data.text), data.result);
    }

    function test_utf8byteLength_data() {
        return [
            { tag: "ascii", text: "abc", bytes: 3 },
            { tag: "kana", text: "\u3042", bytes: 3 },
            { tag: "outside the basic plane", text: "\ud83c\udfb5", bytes: 4 },
            { tag: "accented latin", text: "\u00e9", bytes: 2 },
            { tag: "percent sign itself", text: "%", bytes: 1 },
            { tag: "empty", text: "", bytes: 0 },
        ];
    }
    function test_utf8byteLength(data) {
        compare(A1lib.utf8byteLength(data.text), data.bytes);
    }

    function test_outputDelay_data() {
        return [
            { tag: "trailing point", text: "12.", parsed: 12, valid: 12 },
            { tag: "half", text: "0.5", parsed: 0.5, valid: 0.5 },
            { tag: "below range", text: "-1", parsed: -1, valid: 0 },
            { tag: "above range", text: "301", parsed: 301, valid: 300 },
            { tag: "half step goes up", text: "0.03", parsed: 0.03, valid: 0.04 },
            { tag: "trailing text", text: "7.25ms", parsed: 7.25, valid: 7.26 },
        ];
    }
    function test_outputDelay(data) {
        var parsed = A1lib.parseOutputDelay(data.text);
        fuzzyCompare(parsed, data.parsed, 1e-9);
        fuzzyCompare(A1lib.checkValidOutputDelay(parsed), data.valid, 1e-9);
    }

    function test_outputDelayWithoutNumber() {
        verify(isNaN(A1lib.parseOutputDelay("ms")));
    }
}
