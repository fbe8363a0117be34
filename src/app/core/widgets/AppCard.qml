import QtQuick
import QtQuick.Templates as T
import Corvadi

// A card: the surface colour with a 1 px border and corners 10, flat, without outer margin.
T.Pane {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 16
    background: Rectangle {
        radius: 10
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.border
    }
}
