import QtQuick 2.11

// One main tab of the top bar.
Item {
    id: root
    readonly property real pt: window_base.ptSize
    property string m_text: ""
    property string m_tabname: ""
    property bool m_selected: false
    property bool m_hyouji: true
    property var m_parent: null
    readonly property bool isDbg: m_tabname === "DBG"

    objectName: "tab_" + m_tabname
    width: (isDbg ? 44 : 94) * pt
    height: 27 * pt

    MouseArea {
        id: area
        visible: root.m_hyouji
        enabled: root.m_hyouji
        x: 10 * root.pt
        width: root.width - 10 * root.pt
        height: 47 * root.pt
        onClicked: {
            if (root.m_parent)
                root.m_parent.changeTab(root.m_tabname);
        }
        Rectangle {
            objectName: "plate"
            visible: !root.isDbg || window_base.g_f_debugmode
            width: parent.width
            height: 27 * root.pt
            // Rounded once the bar is first shown: the corners of a hidden
            // rounded plate would still be drawn for the first frame.
            radius: root.m_parent !== null && root.m_parent.m_captions ? 3 * root.pt : 0
            color: root.m_selected
                ? (area.pressed ? window_base.enableBlue_pressed : window_base.enableBlue)
                : (area.pressed ? window_base.disableGray_pressed : window_base.disableGray)
            // Made when the bar is first shown (see Mu).
            Loader {
                anchors.fill: parent
                active: root.m_parent !== null && root.m_parent.m_captions
                sourceComponent: Component {
                    Text {
                        text: root.m_text
                        textFormat: Text.PlainText
                        color: "black"
                        font.bold: true
                        font.pixelSize: (root.m_tabname === "VELDRA" ? 12 : 13) * root.pt
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
