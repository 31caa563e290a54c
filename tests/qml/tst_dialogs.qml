import QtQuick 2.11
import QtTest 1.2

// Dialog slots of the main window: message box, confirmation, text entry,
// the keyed busy overlay with its hidden log button, and the click catcher.
TestCase {
    id: tc
    name: "Dialogs"
    when: windowShown

    property var win: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
    }
    function cleanupTestCase() {
        win.destroy();
    }
    function slot(name) {
        return findChild(win.contentItem, name);
    }
    function cleanup() {
        slot("workinkScreenLoader").hideAll();
        slot("messageScreenLoader").active = false;
        slot("confirmScreenLoader").active = false;
        slot("textInputScreenLoader").active = false;
        slot("rwlogScreenLoader").active = false;
    }

    QtObject {
        id: recorder
        property var calls: []
        function ok() { calls = calls.concat(["ok"]); }
        function cancel() { calls = calls.concat(["cancel"]); }
    }

    function test_busyKeys_data() {
        return [
            { tag: "two keys, one hidden", steps: ["+ALLGET", "+PRESETGET", "-ALLGET"], shown: true },
            { tag: "two keys, both hidden", steps: ["+ALLGET", "+PRESETGET", "-ALLGET", "-PRESETGET"], shown: false },
            { tag: "a key is set, not counted", steps: ["+GPIGET", "+GPIGET", "-GPIGET"], shown: false },
            { tag: "hiding a key never shown", steps: ["+IMPORT", "-NAGASHIKOMI"], shown: true },
            { tag: "hiding a never-shown key alone", steps: ["-EXPORTCOMPLETED"], shown: false },
            { tag: "hide all", steps: ["+ALLGET", "+MIXERMODECHANGE", "*"], shown: false },
            { tag: "a hidden key stays hidden after hide all", steps: ["+ALLGET", "*", "+PRESETLOCK", "-PRESETLOCK"], shown: false },
        ];
    }
    function test_busyKeys(data) {
        var busy = slot("workinkScreenLoader");
        for (var i = 0; i < data.steps.length; ++i) {
            var step = data.steps[i];
            if (step === "*")
                busy.hideAll();
            else if (step.charAt(0) === "+")
                win.showWorking(step.substring(1));
            else
                busy.hide(step.substring(1));
        }
        compare(busy.active, data.shown);
        compare(findChild(win.contentItem, "workingScreen") !== null, data.shown);
    }

    function test_clearAllWorkingClosesMixPanel() {
        win.showWorking("ALLGET");
        var mixSlot = slot("mixSettingLoader");
        win.clearAllWorking();
        verify(!slot("workinkScreenLoader").active);
        verify(!mixSlot.active);
    }

    function tapIndicator(times) {
        var area = findChild(win.contentItem, "workingTapArea");
        for (var i = 0; i < times; ++i)
            mouseClick(area);
    }
    function test_busyOverlayHiddenLogButton_data() {
        return [
            { tag: "four taps", taps: 4, shown: false },
            { tag: "five taps", taps: 5, shown: true },
        ];
    }
    function test_busyOverlayHiddenLogButton(data) {
        win.showWorking("ALLGET");
        tapIndicator(data.taps);
        var open = findChild(win.contentItem, "workingOpen");
        compare(open.visible, data.shown);
        if (!data.shown)
            return;
        mouseClick(open);
        verify(slot("rwlogScreenLoader").active);
        // The log viewer lies above the busy overlay and takes the clicks.
        var close = findChild(win.contentItem, "logClose");
        mouseClick(close);
        verify(!slot("rwlogScreenLoader").active);
        verify(slot("workinkScreenLoader").active);
    }

    function test_slowTapsShowNothing() {
        win.showWorking("ALLGET");
        var area = findChild(win.contentItem, "workingTapArea");
        for (var i = 0; i < 5; ++i) {
            mouseClick(area);
            if (i === 2)
                wait(700);
        }
        verify(!findChild(win.contentItem, "workingOpen").visible);
    }

    function test_messages() {
        var messages = slot("messageScreenLoader");
        messages.showMessage("first");
        messages.showMessage("<b>second</b>");
        var text = findChild(win.contentItem, "messageText");
        compare(text.text, "<b>second</b>");
        compare(text.textFormat, Text.PlainText);
        mouseClick(findChild(win.contentItem, "messageClose"));
        verify(!messages.active);
        verify(findChild(win.contentItem, "messageScreen") === null);
    }

    function test_longMessageScrollsShortOneIsCentred() {
        var messages = slot("messageScreenLoader");
        messages.showMessage("OK");
        var text = findChild(win.contentItem, "messageText");
        var area = text.parent.parent;
        compare(text.width, area.width);
        compare(text.height, area.height);
        compare(text.horizontalAlignment, Text.AlignHCenter);
        compare(text.verticalAlignment, Text.AlignVCenter);
        var lines = [];
        for (var i = 0; i < 80; ++i)
            lines.push("line " + i);
        messages.showMessage(lines.join("\n"));
        verify(area.contentHeight > area.height);
        verify(text.height > area.height);
    }

    function test_confirm_data() {
        return [
            { tag: "ok", button: "confirmOk", calls: ["ok"] },
            { tag: "close", button: "confirmClose", calls: ["cancel"] },
        ];
    }
    function test_confirm(data) {
        recorder.calls = [];
        var confirm = slot("confirmScreenLoader");
        confirm.m_text = "Delete?";
        confirm.m_callback_item = recorder;
        confirm.active = true;
        compare(findChild(win.contentItem, "confirmText").text, "Delete?");
        mouseClick(findChild(win.contentItem, data.button));
        compare(recorder.calls, data.calls);
        verify(!confirm.active);
    }

    function openTextInput(caption, initial) {
        var dialog = slot("textInputScreenLoader");
        dialog.m_text = caption;
        dialog.m_data = initial;
        dialog.m_callback_item = recorder;
        dialog.active = true;
        return findChild(win.contentItem, "textInputField");
    }

    function test_textInputAnswers_data() {
        return [
            { tag: "ok with a new text", typed: "192.168.0.10", enter: false, button: "textInputOk", data: "192.168.0.10", calls: ["ok"] },
            { tag: "ok with an emptied field", typed: "", enter: false, button: "textInputOk", data: "", calls: ["ok"] },
            { tag: "cancel", typed: "x", enter: false, button: "textInputCancel", data: "x", calls: ["cancel"] },
            { tag: "Enter, then ok", typed: "10.0.0.2", enter: true, button: "textInputOk", data: "10.0.0.2", calls: ["ok"] },
        ];
    }
    function test_textInputAnswers(data) {
        recorder.calls = [];
        var field = openTextInput("LOGIN WITH IP ADDRESS", "10.0.0.1");
        compare(field.text, "10.0.0.1");
        field.selectAll();
        keyClick(Qt.Key_Delete);
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i));
        compare(field.text, data.typed);
        var dialog = slot("textInputScreenLoader");
        if (data.enter) {
            // Enter ends the editing and keeps the text; the dialog stays.
            keyClick(Qt.Key_Enter);
            verify(!field.activeFocus);
            verify(dialog.active);
            compare(field.text, data.typed);
            compare(recorder.calls, []);
        }
        // The first click on a button answers.
        mouseClick(findChild(win.contentItem, data.button));
        compare(recorder.calls, data.calls);
        compare(dialog.m_data, data.data);
        verify(!dialog.active);
        verify(!findChild(win.contentItem, "focusRobber").visible);
    }

    // Clicked into again after Enter, the field takes the keyboard again and
    // the first click on OK still answers.
    function test_textInputFieldClickedAgain() {
        recorder.calls = [];
        var field = openTextInput("NAME", "");
        keyClick("a");
        keyClick(Qt.Key_Return);
        verify(!field.activeFocus);
        mouseClick(field, field.width - 2, field.height / 2);
        verify(field.activeFocus);
        keyClick("b");
        mouseClick(findChild(win.contentItem, "textInputOk"));
        compare(recorder.calls, ["ok"]);
        compare(slot("textInputScreenLoader").m_data, "ab");
    }

    function test_textInputRefusesQuotesAndControlCharacters() {
        var field = openTextInput("NAME", "");
        mouseClick(field);
        keyClick("a");
        keyClick("\"");
        keyClick("b");
        field.insert(field.length, "c\td\u0001");
        compare(field.text, "ab");
        keyClick(Qt.Key_Escape);
        verify(!field.activeFocus);
    }

    // Notices of the selected unit reach the main window through the device
    // list's signal.
    function test_noticesOfTheSelectedUnit() {
        if (typeof udpkz.toUiInform !== "function")
            skip("the device list does not pass notices to the screens yet");
        udpkz.toUiInform("KZNOTICE_CB_UISHOWBUSY", "PRESETGET");
        verify(slot("workinkScreenLoader").active);
        udpkz.toUiInform("KZNOTICE_CB_UIHIDEBUSY", "PRESETGET");
        verify(!slot("workinkScreenLoader").active);
        udpkz.toUiInform("KZNOTICE_CB_UIMESSAGE", "Done.");
        compare(findChild(win.contentItem, "messageText").text, "Done.");
        slot("messageScreenLoader").active = false;
        udpkz.toUiInform("KZNOTICE_CB_SOMETHING_ELSE", "x");
        verify(!slot("messageScreenLoader").active);
        verify(!slot("workinkScreenLoader").active);
    }
}
