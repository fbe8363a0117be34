import QtQuick
import Corvadi

// The compact layout's round button that opens the navigation drawer.
AppIconButton {
    iconName: "menu"
    toolTip: "打开导航"
    fillColor: Theme.colors.elevatedSurface
    iconColor: Theme.colors.textPrimary
}
