import QtQuick 2.11

// Empty page until this tab's page is built.
Rectangle {
    objectName: "msInput"
    color: "black"
}
