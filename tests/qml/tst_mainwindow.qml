import QtQuick 2.11
import QtTest 1.2

// The main window: scale and letterbox, model flags and channel counts.
TestCase {
    id: tc
    name: "MainWindow"
    when: windowShown

    property var win: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/MainWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        win = component.createObject(null);
        verify(win !== null);
        tryVerify(function () { return win.visible; });
    }
    function cleanupTestCase() {
        win.destroy();
    }

    function test_scale_data() {
        return [
            { tag: "design size", w: 1024, h: 748, pt: 1, cw: 1024, ch: 748, cx: 0, cy: 0 },
            { tag: "wide", w: 2048, h: 748, pt: 1, cw: 1024, ch: 748, cx: 512, cy: 0 },
            { tag: "tall", w: 1024, h: 1496, pt: 1, cw: 1024, ch: 748, cx: 0, cy: 374 },
            { tag: "double", w: 2048, h: 1496, pt: 2, cw: 2048, ch: 1496, cx: 0, cy: 0 },
        ];
    }
    function test_scale(data) {
        win.width = data.w;
        win.height = data.h;
        var content = findChild(win.contentItem, "contentArea");
        verify(content !== null);
        tryCompare(win, "ptSize", data.pt);
        compare(content.width, data.cw);
        compare(content.height, data.ch);
        // The window's own item follows the new size with the resize event.
        tryCompare(content, "x", data.cx);
        tryCompare(content, "y", data.cy);
        win.width = 1024;
        win.height = 748;
    }
}
