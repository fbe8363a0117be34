import QtQuick
import QtQuick.Templates as T
import Corvadi

// The account button of the sidebar's foot: the user's avatar label in a round badge and, expanded,
// the display name. Clicking it (or Space, Return, Enter on it) opens a menu with one entry,
// "退出登录". Expanded, the menu stands just above the button at the sidebar's width, its opaque
// surface covering the footer rows above the button whole; as a rail, where a menu that wide would
// cover the rail's icons, it opens beside the button, at the rail's right, bottom edges aligned.
T.AbstractButton {
    id: control

    required property DashboardShellController controller
    property bool expanded: true
    // The menu's width when expanded: the sidebar's content width.
    property real menuWidth: 216

    objectName: "account-menu-button"
    implicitWidth: expanded ? 216 : 56
    implicitHeight: 56
    padding: 10
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true

    onClicked: menu.opened ? menu.close() : menu.open()

    contentItem: Row {
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: height / 2
            color: Theme.colors.brandSoft

            AppText {
                objectName: "accountAvatarLabel"
                anchors.centerIn: parent
                role: Theme.typography.labelLarge
                text: control.controller.avatarLabel
                color: Theme.colors.brand
            }
        }

        AppText {
            objectName: "accountDisplayName"
            anchors.verticalCenter: parent.verticalCenter
            width: control.availableWidth - 36 - 20 - 2 * parent.spacing
            text: control.controller.displayName
            elide: Text.ElideRight
            maximumLineCount: 1
            visible: control.expanded
        }

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            size: 20
            visible: control.expanded
        }
    }

    background: Rectangle {
        radius: Theme.radii.control
        color: Theme.colors.elevatedSurface
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.colors.brand : Theme.colors.border

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.textPrimary
            opacity: control.down ? 0.08 : control.hovered ? 0.04 : 0
        }
    }

    AppToolTip {
        text: "账号"
        visible: control.hovered && !menu.opened
    }

    AppLazyMenu {
        id: menu

        sourceComponent: AppMenu {
            objectName: "accountMenu"
            x: control.expanded ? 0 : control.width + Theme.spacing.xl
            y: control.expanded ? -height - Theme.spacing.xs : control.height - height
            width: control.expanded ? control.menuWidth : implicitWidth

            AppMenuItem {
                objectName: "logoutMenuItem"
                text: "退出登录"
                onTriggered: control.controller.logout()
            }
        }
    }
}
