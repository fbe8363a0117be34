import QtQuick
import QtQuick.Templates as T
import Corvadi

// A tooltip above its parent: label medium in the background colour on the primary text colour,
// corners 6. It shows after a short hover and never takes the focus.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 6
    implicitWidth: Math.min(320, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    margins: 6
    padding: Theme.spacing.sm
    topPadding: Theme.spacing.xs
    bottomPadding: Theme.spacing.xs
    delay: 500
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: AppText {
        role: Theme.typography.labelMedium
        text: control.text
        color: Theme.colors.background
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        radius: Theme.radii.small
        color: Theme.colors.textPrimary
    }
}
