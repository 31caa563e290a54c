import QtQuick 2.11

// Lock slider of a preset row or an exported file: a key dragged between the
// open end (0) and the closed end (`m_end`). Under it a translucent panel
// grows with the key and takes the clicks of the buttons it covers. Reaching
// an end that differs from the remembered state calls `lockRequested`.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property real m_end: 170
    property real m_panelBase: 78
    property real m_keyWidth: 78
    property bool m_initialLock: false
    // "" (not set, counts as open), "open" or "closed".
    property string m_state: ""
    readonly property real keyEnd: m_end * pt
    readonly property alias keyX: key.x
    readonly property bool atOpenEnd: key.x <= 0.01
    readonly property bool atClosedEnd: key.x >= keyEnd - 0.01
    signal lockRequested(bool f_lock)

    Rectangle {
        objectName: "lockPanel"
        height: root.height
        width: (root.m_panelBase * root.pt) + key.x
        radius: 3 * root.pt
        color: "#bb3c3c3c"
        MouseArea {
            anchors.fill: parent
        }
    }

    Image {
        id: key
        objectName: "lockKey"
        width: root.m_keyWidth * root.pt
        height: 38 * root.pt
        anchors.verticalCenter: parent.verticalCenter
        x: 0
        source: root.m_state === "closed" ? "kzres/kz_key_close.svg" : "kzres/kz_key_open.svg"
        sourceSize.width: width
        sourceSize.height: height

        Image {
            objectName: "lockAllow"
            anchors.fill: parent
            visible: root.atOpenEnd || root.atClosedEnd
            source: root.atClosedEnd ? "kzres/kz_key_close_allow.svg" : "kzres/kz_key_open_allow.svg"
            sourceSize.width: width
            sourceSize.height: height
        }

        onXChanged: root.checkEnds()

        MouseArea {
            id: drag
            objectName: "lockDrag"
            anchors.fill: parent
            drag.target: key
            drag.axis: Drag.XAxis
            drag.minimumX: 0
            drag.maximumX: root.keyEnd
            onPressed: slideBack.stop()
            onReleased: {
                if (key.x > 0.01 && key.x < root.keyEnd - 0.01) {
                    slideBack.to = root.m_state === "closed" ? root.keyEnd : 0;
                    slideBack.start();
                }
            }
        }
    }

    NumberAnimation {
        id: slideBack
        target: key
        property: "x"
        duration: 200
        easing.type: Easing.OutCubic
    }

    // Reads the position itself: the end bindings may not have followed the
    // move yet when this runs.
    function checkEnds() {
        var open = key.x <= 0.01;
        var closed = key.x >= keyEnd - 0.01;
        if (m_state === "closed" && open) {
            key.visible = false;
            m_state = "open";
            lockRequested(false);
            key.visible = true;
        } else if (m_state !== "closed" && closed) {
            key.visible = false;
            m_state = "closed";
            lockRequested(true);
            key.visible = true;
        }
    }

    Component.onCompleted: {
        key.x = m_initialLock ? keyEnd : 0;
        checkEnds();
    }
}
