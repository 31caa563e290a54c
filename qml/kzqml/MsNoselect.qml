import QtQuick 2.11

// The page shown while no tab is selected.
Rectangle {
    objectName: "msNoselect"
    color: "black"
}
