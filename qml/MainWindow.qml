import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: mainWindow
    title: "PALVERO"
    width: 1024
    height: 748
    visible: !isEnabledSplash
    color: "black"

    // Discovery and the sending of commands wait for this call.
    Component.onCompleted: udpkz.onCompletedQml()
}
