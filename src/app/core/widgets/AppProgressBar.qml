import QtQuick
import QtQuick.Templates as T
import Corvadi

// A linear progress bar: brand on the fill track.
T.ProgressBar {
    id: control

    implicitWidth: 200
    implicitHeight: 6

    background: Rectangle {
        radius: height / 2
        color: Theme.colors.fill
    }

    contentItem: Item {
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.colors.brand
        }
    }
}
