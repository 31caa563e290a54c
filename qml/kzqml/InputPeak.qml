import QtQuick 2.11

// Peak lamp.
Rectangle {
    property bool m_f_peak: false
    color: m_f_peak ? "#ff4647" : "#4e0f0a"
    border.color: "black"
    border.width: 1
}
