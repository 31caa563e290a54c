import QtQuick 2.11
import QtQuick.Controls 2.4
import "kzqml"

// The VELDRA page: the four areas the unit offers to operators, with name,
// password, control target, selectable sources and volume entries. Every
// value shown is the model's; a choice is sent and shows once reported.
Item {
    id: root
    objectName: "operatorScreen"
    readonly property real pt: window_base.ptSize
    readonly property int nIn: window_base.g_num_input_strip
    readonly property int nDante: window_base.g_num_input_dante
    readonly property int nOut: window_base.g_num_output_strip
    readonly property int nMix: window_base.g_num_mix_strip
    readonly property int volCount: window_base.areaVolumeCount
    property bool volumeEnable: false
    // The area shown lives in the page's slot, so it outlives the page.
    readonly property int area: currentArea
    onAreaChanged: {
        nameField.reload();
        passwordField.reload();
    }
    property var srcList: []
    property var volList: []

    // Display names and their channel names, rebuilt when the counts or the
    // names change.
    readonly property var srcNames: srcNamesFor(nIn, nDante)
    readonly property var srcChannels: srcChannelsFor(nIn, nDante, inputZR4K.anlginName, inputZR4K.danteinName)
    readonly property var volNames: volNamesFor(nIn, nDante, nOut)
    readonly property var volChannels: volChannelsFor(nIn, nDante, nOut, inputZR4K.anlginName, mixZR4K.mixName,
                                                      outputZR4K.anlgoutName)
    readonly property var targetNames: ["OFF", "MIX 1", "MIX 2", "MIX 3", "MIX 4"]
    readonly property var targetTokens: ["OFF", "MIX1", "MIX2", "MIX3", "MIX4"]
    readonly property var targetChannels: ["", nameAt(mixZR4K.mixName, 0), nameAt(mixZR4K.mixName, 1),
        nameAt(mixZR4K.mixName, 2), nameAt(mixZR4K.mixName, 3)]

    readonly property string storedTarget: valueAt(extZR4K.areaSrcSelectTarget, currentArea)
    readonly property int targetIndex: targetIndexOf(storedTarget)
    readonly property bool storedVolumeFlag: extZR4K.areaSrcSelectVolume[currentArea] === true

    function nameAt(list, i) {
        if (!list || i < 0 || i >= list.length || list[i] === undefined || list[i] === null)
            return "";
        return String(list[i]);
    }
    function valueAt(list, i) {
        return nameAt(list, i);
    }

    // "ANALOG IN 2" -> "ANLGIN2", "MIX 3 DANTE IN 2" -> "MIX3DANTEIN2".
    function makeToken(display) {
        return String(display).replace("ANALOG IN ", "ANLGIN").replace("ANALOG OUT ", "ANLGOUT")
            .replace("DANTE IN ", "DANTE IN").replace(/\s/g, "");
    }

    function srcNamesFor(n, m) {
        var names = ["OFF"];
        for (var i = 1; i <= n; ++i)
            names.push("ANALOG IN " + i);
        for (i = 1; i <= m; ++i)
            names.push("DANTE IN " + i);
        return names;
    }
    function srcChannelsFor(n, m, analog, dante) {
        var names = [""];
        for (var i = 0; i < n; ++i)
            names.push(nameAt(analog, i));
        for (i = 0; i < m; ++i)
            names.push(nameAt(dante, i));
        return names;
    }
    function volNamesFor(n, m, o) {
        var names = ["OFF"];
        var i, k;
        for (i = 1; i <= n; ++i)
            names.push("ANALOG IN " + i);
        for (k = 1; k <= 4; ++k)
            names.push("MIX " + k);
        for (i = 1; i <= o; ++i)
            names.push("ANALOG OUT " + i);
        for (k = 1; k <= 4; ++k) {
            for (i = 1; i <= n; ++i)
                names.push("MIX " + k + " ANALOG IN " + i);
            for (i = 1; i <= m; ++i)
                names.push("MIX " + k + " DANTE IN " + i);
        }
        return names;
    }
    function volChannelsFor(n, m, o, analog, mixes, outs) {
        var names = [""];
        var i;
        for (i = 0; i < n; ++i)
            names.push(nameAt(analog, i));
        for (i = 0; i < 4; ++i)
            names.push(nameAt(mixes, i));
        for (i = 0; i < o; ++i)
            names.push(nameAt(outs, i));
        for (i = 0; i < 4 * (n + m); ++i)
            names.push("");
        return names;
    }

    function getSrcName(i) {
        var names = srcNamesFor(nIn, nDante);
        return i >= 0 && i < names.length ? names[i] : "";
    }
    function makeSrcList() {
        var tokens = srcNamesFor(nIn, nDante).map(makeToken);
        srcList = tokens;
        return tokens;
    }
    function getSrcIndex(str) {
        var tokens = makeSrcList();
        for (var i = 0; i < tokens.length; ++i)
            if (tokens[i] === str)
                return i;
        return 0;
    }
    function getVolumeName(i) {
        var names = volNamesFor(nIn, nDante, nOut);
        return i >= 0 && i < names.length ? names[i] : "";
    }
    function makeVolList() {
        var tokens = volNamesFor(nIn, nDante, nOut).map(makeToken);
        volList = tokens;
        return tokens;
    }
    function getVolIndex(str) {
        var tokens = makeVolList();
        for (var i = 0; i < tokens.length; ++i)
            if (tokens[i] === str)
                return i;
        return 0;
    }

    function targetIndexOf(target) {
        var t = String(target);
        if (t.indexOf("MIX") !== 0)
            return 0;
        var k = parseInt(t.charAt(3), 10);
        return k >= 1 && k <= 4 ? k : 0;
    }

    // Offered when any volume entry of the area is set.
    function setVolumeEnable() {
        var volumes = extZR4K.areaVolume;
        var any = false;
        for (var j = 0; j < volCount; ++j)
            if (valueAt(volumes, currentArea * 4 + j) !== "OFF")
                any = true;
        volumeEnable = any;
    }

    function chooseArea(i) {
        currentArea = i;
        setVolumeEnable();
    }

    function toggleVolumeEnable() {
        if (volumeEnable) {
            volumeEnable = false;
            for (var j = 0; j < volCount; ++j)
                extZR4K.setAreaVolume(currentArea, j, "OFF");
        } else {
            volumeEnable = true;
        }
    }

    Component.onCompleted: setVolumeEnable()

    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Text {
        x: 0
        y: 0
        height: 24 * root.pt
        text: "AREA"
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 20 * root.pt
    }

    Column {
        y: 27 * root.pt
        spacing: 11 * root.pt
        Repeater {
            model: 4
            delegate: Rectangle {
                objectName: "areaRow" + index
                width: 170 * root.pt
                height: 72 * root.pt
                radius: 5 * root.pt
                color: index === currentArea ? "#646464" : "#3c3c3c"
                Image {
                    x: 9 * root.pt
                    y: 6 * root.pt
                    width: 20 * root.pt
                    height: width
                    source: "Resource/mixer/ZR-MIX_number-" + (index + 1) + ".svg"
                    sourceSize.width: width
                    sourceSize.height: height
                }
                Text {
                    objectName: "areaRowName"
                    x: 34 * root.pt
                    y: 8 * root.pt
                    width: 93 * root.pt
                    height: 54 * root.pt
                    text: root.nameAt(extZR4K.areaName, index)
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 3
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 18 * root.pt
                    elide: Text.ElideRight
                    color: index === currentArea ? "black" : "#787878"
                    font.pixelSize: 15 * root.pt
                    font.weight: Font.Medium
                }
                MouseArea {
                    width: 130 * root.pt
                    height: parent.height
                    onClicked: root.chooseArea(index)
                }
            }
        }
    }

    Rectangle {
        id: settings
        x: 133 * root.pt
        y: 0
        width: 773 * root.pt
        height: 653 * root.pt
        radius: 5 * root.pt
        color: "#646464"

        MouseArea {
            anchors.fill: parent
            onClicked: root.forceActiveFocus()
        }

        Rectangle {
            x: 26 * root.pt
            y: 13 * root.pt
            width: 727 * root.pt
            height: 36 * root.pt
            color: "#aaaaaa"
            Text {
                x: 10 * root.pt
                y: 4 * root.pt
                text: "AREA NAME"
                textFormat: Text.PlainText
                color: "#4b4b4b"
                font.bold: true
                font.pixelSize: 12 * root.pt
            }
            TextInput {
                id: nameField
                objectName: "areaNameField"
                property bool m_escaping: false
                x: 140 * root.pt
                width: 570 * root.pt
                height: 36 * root.pt
                topPadding: 10 * root.pt
                clip: true
                selectByMouse: true
                font.pixelSize: 18 * root.pt
                font.weight: Font.Medium
                validator: RegExpValidator { regExp: /[^\x00-\x1f\x7f]*/ }
                function reload() { text = root.nameAt(extZR4K.areaName, currentArea); }
                Component.onCompleted: reload()
                Keys.onEscapePressed: {
                    m_escaping = true;
                    reload();
                    focus = false;
                    m_escaping = false;
                }
                onEditingFinished: {
                    if (m_escaping)
                        return;
                    extZR4K.setAreaName(currentArea, text);
                    focus = false;
                    focusRobber.visible = false;
                }
                onActiveFocusChanged: {
                    if (activeFocus) {
                        focusRobber.victim = nameField;
                        focusRobber.visible = true;
                    } else {
                        if (focusRobber.victim === nameField)
                            focusRobber.victim = null;
                        focusRobber.visible = false;
                    }
                }
                Waku { m_trg_visible: nameField; m_trg_waku: nameField }
            }
        }

        Rectangle {
            x: 26 * root.pt
            y: 63 * root.pt
            width: 727 * root.pt
            height: 36 * root.pt
            color: "#aaaaaa"
            Text {
                x: 10 * root.pt
                y: 4 * root.pt
                text: "AREA PASSWORD"
                textFormat: Text.PlainText
                color: "#4b4b4b"
                font.bold: true
                font.pixelSize: 12 * root.pt
            }
            TextInput {
                id: passwordField
                objectName: "areaPasswordField"
                property bool m_escaping: false
                x: 140 * root.pt
                width: 570 * root.pt
                height: 36 * root.pt
                topPadding: 10 * root.pt
                clip: true
                font.pixelSize: 18 * root.pt
                font.weight: Font.Medium
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                validator: RegExpValidator { regExp: /[A-Za-z0-9!#$%&()*+,\-.=;\[\]\^_'`{}~@]{1,16}/ }
                function reload() { text = root.nameAt(extZR4K.areaPassword, currentArea); }
                Component.onCompleted: reload()
                Keys.onEscapePressed: {
                    m_escaping = true;
                    reload();
                    focus = false;
                    m_escaping = false;
                }
                onEditingFinished: {
                    if (m_escaping)
                        return;
                    extZR4K.setAreaPassword(currentArea, text);
                    focus = false;
                    focusRobber.visible = false;
                }
                onActiveFocusChanged: {
                    if (activeFocus) {
                        focusRobber.victim = passwordField;
                        focusRobber.visible = true;
                    } else {
                        if (focusRobber.victim === passwordField)
                            focusRobber.victim = null;
                        focusRobber.visible = false;
                    }
                }
                Waku { m_trg_visible: passwordField; m_trg_waku: passwordField }
            }
        }

        Connections {
            target: extZR4K
            function onAreaNameChanged() { nameField.reload(); }
            function onAreaPasswordChanged() { passwordField.reload(); }
        }

        Rectangle {
            x: 26 * root.pt
            y: 116 * root.pt
            width: 200 * root.pt
            height: 40 * root.pt
            radius: 5 * root.pt
            color: "#4b4b4b"
            Text {
                x: 16 * root.pt
                y: 7 * root.pt
                text: "SOURCE SELECT"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 18 * root.pt
            }
        }

        Rectangle {
            id: targetPanel
            x: 26 * root.pt
            y: 141 * root.pt
            width: 394 * root.pt
            height: 500 * root.pt
            radius: 5 * root.pt
            color: "#4b4b4b"

            Text {
                x: targetList.x
                y: targetList.y - 4 * root.pt - height
                text: "CONTROL TARGET"
                textFormat: Text.PlainText
                color: "#b4b4b4"
                font.bold: true
                font.pixelSize: 15 * root.pt
            }
            AreaComboBox {
                id: targetList
                objectName: "areaTargetList"
                x: parent.width - width - 14 * root.pt
                y: 40 * root.pt
                width: 285 * root.pt
                height: 36 * root.pt
                m_names: root.targetNames
                m_channels: root.targetChannels
                m_index: root.targetIndex
                onChosen: extZR4K.setAreaSrcSelectTarget(currentArea, root.targetTokens[index])
            }

            Item {
                id: volumeCheck
                objectName: "areaVolumeCheck"
                x: targetList.x
                y: targetList.y + targetList.height + 10 * root.pt
                width: targetList.width
                height: 40 * root.pt
                visible: root.targetIndex !== 0
                Image {
                    objectName: "areaVolumeCheckImage"
                    width: 25 * root.pt
                    height: width
                    source: root.storedVolumeFlag ? "Resource/check_1.svg" : "Resource/check_0.svg"
                    sourceSize.width: width
                    sourceSize.height: height
                }
                Text {
                    x: 32 * root.pt
                    y: 6 * root.pt
                    text: "Visible target volume and mute"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 15 * root.pt
                    font.weight: Font.Medium
                }
                MouseArea {
                    objectName: "areaVolumeCheckArea"
                    width: 40 * root.pt
                    height: 40 * root.pt
                    onClicked: extZR4K.setAreaSrcSelectVolume(currentArea, !root.storedVolumeFlag)
                }
            }

            Repeater {
                model: 8
                delegate: Item {
                    objectName: "areaSourceItem" + index
                    x: 0
                    y: (130 + 46 * index) * root.pt
                    width: targetPanel.width
                    height: 36 * root.pt
                    visible: root.targetIndex !== 0
                    Text {
                        anchors.right: srcList.left
                        anchors.rightMargin: 12 * root.pt
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: String(index + 1)
                        textFormat: Text.PlainText
                        color: "#b4b4b4"
                        font.bold: true
                        font.pixelSize: 15 * root.pt
                    }
                    AreaComboBox {
                        id: srcList
                        objectName: "areaSourceList" + index
                        property int srcNo: index
                        x: parent.width - width - 14 * root.pt
                        width: 257 * root.pt
                        height: 36 * root.pt
                        m_names: root.srcNames
                        m_channels: root.srcChannels
                        m_index: {
                            root.srcNames; // follow the counts
                            return root.getSrcIndex(root.valueAt(extZR4K.areaSrcSelectSrc, currentArea * 8 + srcNo));
                        }
                        onChosen: extZR4K.setAreaSrcSelectSrc(currentArea, srcNo, root.makeSrcList()[index])
                    }
                }
            }
        }

        Item {
            id: volumeRule
            x: 457 * root.pt
            y: 395 * root.pt
            width: 282 * root.pt
            height: 1 * root.pt
            Rectangle {
                anchors.fill: parent
                color: "#4b4b4b"
            }
            Text {
                y: -29 * root.pt
                text: "VOLUME"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 18 * root.pt
            }
            Image {
                objectName: "areaVolumeEnableImage"
                x: 194 * root.pt
                y: -29 * root.pt
                width: 25 * root.pt
                height: width
                source: root.volumeEnable ? "Resource/check_1.svg" : "Resource/check_0.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
            Text {
                x: 227 * root.pt
                y: -22 * root.pt
                text: "Enable"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 15 * root.pt
            }
            MouseArea {
                objectName: "areaVolumeEnable"
                x: 180 * root.pt
                y: -35 * root.pt
                width: 100 * root.pt
                height: 38 * root.pt
                onClicked: root.toggleVolumeEnable()
            }

            Repeater {
                model: root.volCount
                delegate: Item {
                    objectName: "areaVolumeItem" + index
                    y: (13 + 46 * index) * root.pt
                    width: volumeRule.width
                    height: 36 * root.pt
                    visible: root.volumeEnable
                    Text {
                        anchors.right: volList.left
                        anchors.rightMargin: 12 * root.pt
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: String(index + 1)
                        textFormat: Text.PlainText
                        color: "#b4b4b4"
                        font.bold: true
                        font.pixelSize: 15 * root.pt
                    }
                    AreaComboBox {
                        id: volList
                        objectName: "areaVolumeList" + index
                        property int volNo: index
                        x: parent.width - width
                        width: 257 * root.pt
                        height: 36 * root.pt
                        m_scrolling: true
                        m_names: root.volNames
                        m_channels: root.volChannels
                        m_index: {
                            root.volNames;
                            return root.getVolIndex(root.valueAt(extZR4K.areaVolume, currentArea * 4 + volNo));
                        }
                        onChosen: extZR4K.setAreaVolume(currentArea, volNo, root.makeVolList()[index])
                    }
                }
            }
        }
    }
}
