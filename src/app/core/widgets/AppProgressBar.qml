import QtQuick
import QtQuick.Templates as T
import Corvadi

// A linear progress bar: brand on the fill track. Indeterminate, a brand segment sweeps the track
// (only while shown).
T.ProgressBar {
    id: control

    implicitWidth: 200
    implicitHeight: 6

    background: Rectangle {
        radius: height / 2
        color: Theme.colors.fill
    }

    contentItem: Item {
        clip: control.indeterminate

        Rectangle {
            width: control.indeterminate ? parent.width * 0.3 : control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.colors.brand

            NumberAnimation on x {
                running: control.indeterminate && control.visible
                from: -control.width * 0.3
                to: control.width
                duration: 1200
                loops: Animation.Infinite
            }
        }
    }
}
