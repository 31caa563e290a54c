import QtQuick 2.11
import QtQuick.Controls 2.4

// The turning mark on a device entry while its login or closing is under way.
BusyIndicator {
    running: true
    palette.dark: "white"
}
