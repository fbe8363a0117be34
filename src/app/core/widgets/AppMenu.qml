import QtQuick
import QtQuick.Templates as T
import Corvadi

// A popup menu on the elevated surface: card corners, a 1 px border, flat. When it closes, the item
// that had the keyboard focus before it opened (the button that opened it) has it again.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 6
    margins: Theme.spacing.sm
    PopupFocusReturn.enabled: true

    delegate: AppMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        implicitWidth: 180
        radius: Theme.radii.card
        color: Theme.colors.elevatedSurface
        border.width: 1
        border.color: Theme.colors.border
    }
}
