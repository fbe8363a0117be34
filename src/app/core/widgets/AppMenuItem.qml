import QtQuick
import QtQuick.Templates as T
import Corvadi

// One entry of an AppMenu, in body medium; destructive entries take the error colour. Space, Return
// and Enter trigger the highlighted entry.
T.MenuItem {
    id: control

    property bool destructive: false

    implicitWidth: Math.max(160, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: Theme.spacing.md
    rightPadding: Theme.spacing.md
    ReturnKeyClick.enabled: true

    contentItem: AppText {
        text: control.text
        color: !control.enabled ? Theme.colors.textTertiary
             : control.destructive ? Theme.colors.error : Theme.colors.textPrimary
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: Theme.radii.small
        color: control.highlighted || control.hovered ? Theme.colors.fill : "transparent"
    }
}
