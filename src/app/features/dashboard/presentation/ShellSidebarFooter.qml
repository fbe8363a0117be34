import QtQuick
import QtQuick.Templates as T
import Corvadi

// The foot of the sidebar, below a divider: today's date, the light/dark switch and the account
// button. Expanded it shows texts; as a rail, icons with tooltips.
Column {
    id: footer

    required property DashboardShellController controller
    property bool expanded: true

    spacing: 8

    Rectangle {
        width: footer.width
        height: 1
        color: Theme.colors.border
    }

    Item { width: 1; height: 4 }

    Row {
        objectName: "shellDate"
        x: footer.expanded ? 12 : (footer.width - width) / 2
        width: footer.expanded ? footer.width - 24 : implicitWidth
        spacing: 8

        AppIcon {
            id: dateIcon
            anchors.verticalCenter: parent.verticalCenter
            name: "calendar_today"
            size: footer.expanded ? 16 : 18
            color: Theme.colors.textTertiary

            HoverHandler { id: dateHover }

            AppToolTip {
                text: footer.controller.todayText
                visible: !footer.expanded && dateHover.hovered
            }
        }

        AppText {
            objectName: "shellDateText"
            width: parent.width - dateIcon.width - parent.spacing
            role: Theme.typography.labelMedium
            text: footer.controller.todayText
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: footer.expanded
        }
    }

    T.AbstractButton {
        id: themeRow
        objectName: "themeSwitch"
        width: footer.width
        height: 40
        visible: footer.expanded
        ReturnKeyClick.enabled: true
        onClicked: footer.controller.theme.toggle(Theme.dark)

        contentItem: Row {
            leftPadding: 12
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: Theme.dark ? "light_mode" : "dark_mode"
                size: 18
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.labelLarge
                text: Theme.dark ? "切换亮色" : "切换暗色"
                color: Theme.colors.textSecondary
            }
        }

        background: Rectangle {
            radius: Theme.radii.control
            color: "transparent"
            border.width: themeRow.visualFocus ? 2 : 0
            border.color: Theme.colors.brand

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.colors.textPrimary
                opacity: themeRow.down ? 0.08 : themeRow.hovered ? 0.04 : 0
            }
        }
    }

    AppIconButton {
        objectName: "themeSwitchButton"
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: Theme.dark ? "light_mode" : "dark_mode"
        toolTip: "切换亮暗模式"
        visible: !footer.expanded
        onClicked: footer.controller.theme.toggle(Theme.dark)
    }

    ShellUserMenu {
        width: footer.expanded ? footer.width : implicitWidth
        anchors.horizontalCenter: footer.expanded ? undefined : parent.horizontalCenter
        expanded: footer.expanded
        menuWidth: footer.width
        controller: footer.controller
    }
}
