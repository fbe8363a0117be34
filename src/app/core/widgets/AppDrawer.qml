import QtQuick
import QtQuick.Templates as T
import Corvadi

// A side drawer in the sidebar colour, square corners and no outline.
T.Drawer {
    id: control

    parent: T.Overlay.overlay
    implicitWidth: 280
    implicitHeight: parent ? parent.height : 0

    // A drawer slides by its position; without these it would stay at 0, off screen.
    enter: Transition { SmoothedAnimation { velocity: 5 } }
    exit: Transition { SmoothedAnimation { velocity: 5 } }

    background: Rectangle {
        color: Theme.colors.sidebar
    }

    T.Overlay.modal: Rectangle {
        color: Theme.scrim
    }
}
