import QtQuick
import QtQuick.Templates as T
import Corvadi

// A card: the surface colour with a 1 px border and card corners, flat, without outer margin.
T.Pane {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: Theme.spacing.lg
    background: Rectangle {
        radius: Theme.radii.card
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.border
    }
}
