import QtQuick 2.11

// Focus frame drawn just outside the framed item while the watched item has
// the focus.
Rectangle {
    id: root
    property Item m_trg_visible: parent
    property Item m_trg_waku: parent
    property color m_color: "transparent"
    readonly property real m_bw: 2 * window_base.ptSize

    visible: m_trg_visible !== null && m_trg_visible.activeFocus
    color: m_color
    border.color: "#3399ff"
    border.width: m_bw
    x: m_trg_waku === null ? 0 : (m_trg_waku === parent ? 0 : m_trg_waku.x) - m_bw
    y: m_trg_waku === null ? 0 : (m_trg_waku === parent ? 0 : m_trg_waku.y) - m_bw
    width: m_trg_waku === null ? 0 : m_trg_waku.width + 2 * m_bw
    height: m_trg_waku === null ? 0 : m_trg_waku.height + 2 * m_bw
}
