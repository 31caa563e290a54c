import QtQuick 2.11

// Focus frame covering the framed item exactly while the watched item has
// the focus.
Rectangle {
    id: root
    property Item m_trg_visible: parent
    property Item m_trg_waku: parent
    property color m_color: "transparent"

    visible: m_trg_visible !== null && m_trg_visible.activeFocus
    color: m_color
    border.color: "#3399ff"
    border.width: 2 * window_base.ptSize
    x: m_trg_waku === null || m_trg_waku === parent ? 0 : m_trg_waku.x
    y: m_trg_waku === null || m_trg_waku === parent ? 0 : m_trg_waku.y
    width: m_trg_waku === null ? 0 : m_trg_waku.width
    height: m_trg_waku === null ? 0 : m_trg_waku.height
}
