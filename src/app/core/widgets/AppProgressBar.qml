import QtQuick
import QtQuick.Templates as T
import Corvadi

// A linear progress bar: brand on the fill track. Indeterminate, a brand segment sweeps across.
T.ProgressBar {
    id: control

    implicitWidth: 200
    implicitHeight: 6

    background: Rectangle {
        radius: height / 2
        color: Theme.colors.fill
    }

    contentItem: Item {
        clip: true

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.colors.brand
            visible: !control.indeterminate
        }

        Rectangle {
            id: sweep
            width: parent.width * 0.3
            height: parent.height
            radius: height / 2
            color: Theme.colors.brand
            visible: control.indeterminate

            XAnimator on x {
                from: -sweep.width
                to: sweep.parent.width
                duration: 1200
                loops: Animation.Infinite
                running: control.indeterminate && control.visible
            }
        }
    }
}
