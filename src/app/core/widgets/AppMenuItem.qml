import QtQuick
import QtQuick.Templates as T
import Corvadi

// One entry of an AppMenu, in body medium; destructive entries take the error colour.
T.MenuItem {
    id: control

    property bool destructive: false

    implicitWidth: Math.max(160, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12

    contentItem: AppText {
        text: control.text
        color: !control.enabled ? Theme.colors.textTertiary
             : control.destructive ? Theme.colors.error : Theme.colors.textPrimary
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: 6
        color: control.highlighted || control.hovered ? Theme.colors.fill : "transparent"
    }
}
