import QtQuick 2.11
import QtTest 1.2

// The dialogs with a text field (the two password prompts and the text
// entry) take the keyboard when they open, so the first keys the user types
// go into the field, and the first click on the dialog's button answers it.
TestCase {
    id: tc
    name: "LoginFocus"
    when: windowShown

    property var win: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        tryVerify(function () { return win.visible; });
        win.requestActivate();
        tryVerify(function () { return win.active; });
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function test_fieldTakesTheKeyboard_data() {
        return [
            { tag: "administrator password", loader: "manualLoginScreenLoader",
              field: "adminPasswordField", button: "manualLoginOk" },
            { tag: "automatic-login password", loader: "deviceManagerLoader",
              field: "autoLoginField", button: "reloginButton" },
            { tag: "text entry", loader: "textInputScreenLoader",
              field: "textInputField", button: "textInputOk" },
        ];
    }
    function test_fieldTakesTheKeyboard(data) {
        dataSettings.autoLoginPassword = "";
        var loader = findChild(win.contentItem, data.loader);
        if (loader.m_data !== undefined)
            loader.m_data = "";
        // Something else held the keyboard before.
        win.contentItem.forceActiveFocus();
        loader.active = true;
        tryVerify(function () { return loader.status === Loader.Ready; });
        var field = findChild(loader.item, data.field);
        verify(field !== null);
        tryVerify(function () { return field.activeFocus; }, 1000, "the field has the keyboard");
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_1);
        compare(field.text, "a1");
        // A click on the field itself (after its text) keeps the keyboard
        // there.
        mouseClick(field, field.width - 2, field.height / 2);
        verify(field.activeFocus);
        keyClick(Qt.Key_B);
        compare(field.text, "a1b");
        // The first click on the prompt's button answers it.
        mouseClick(findChild(loader.item, data.button));
        verify(!loader.active);
        compare(data.loader === "deviceManagerLoader" ? dataSettings.autoLoginPassword : loader.m_data, "a1b");
        // Opened again, it takes the keyboard again.
        win.contentItem.forceActiveFocus();
        loader.active = true;
        field = findChild(loader.item, data.field);
        tryVerify(function () { return field.activeFocus; }, 1000, "again on the next opening");
        loader.active = false;
        dataSettings.autoLoginPassword = "";
    }
}
