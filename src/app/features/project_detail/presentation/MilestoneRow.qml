import QtQuick
import Corvadi

// One milestone with its status, its menu (off while `busy`), description, progress and target.
Column {
    id: milestone

    required property projectMilestoneRow row
    property bool busy: false

    signal editRequested()
    signal completeRequested()
    signal deleteRequested()

    spacing: Theme.spacing.sm

    Item {
        width: parent.width
        height: menuButton.height

        AppText {
            objectName: "milestoneTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - badge.width - menuButton.width - Theme.spacing.lg
            role: Theme.typography.titleMedium
            text: milestone.row.title
            elide: Text.ElideRight
        }

        SoftLabel {
            id: badge
            anchors.right: menuButton.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            text: milestone.row.statusLabel
            tone: milestone.row.tone
        }

        AppIconButton {
            id: menuButton
            objectName: "milestoneMenuButton"
            anchors.right: parent.right
            iconName: "more_vert"
            toolTip: "里程碑操作"
            enabled: !milestone.busy
            onClicked: menu.popup(menuButton, 0, menuButton.height)
        }

        AppLazyMenu {
            id: menu

            sourceComponent: AppMenu {
                AppMenuItem {
                    objectName: "milestoneEditItem"
                    text: "编辑"
                    onTriggered: milestone.editRequested()
                }

                AppMenuItem {
                    objectName: "milestoneCompleteItem"
                    text: "标记完成"
                    visible: milestone.row.canComplete
                    height: visible ? implicitHeight : 0
                    onTriggered: milestone.completeRequested()
                }

                AppMenuItem {
                    objectName: "milestoneDeleteItem"
                    text: "删除"
                    destructive: true
                    onTriggered: milestone.deleteRequested()
                }
            }
        }
    }

    AppText {
        width: parent.width
        color: Theme.colors.textSecondary
        text: milestone.row.description
        wrapMode: Text.Wrap
        visible: text.length > 0
    }

    Item {
        width: parent.width
        height: progressText.height

        AppProgressBar {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - progressText.width - Theme.spacing.md
            value: milestone.row.progress
        }

        AppText {
            id: progressText
            anchors.right: parent.right
            role: Theme.typography.labelMedium
            text: milestone.row.progressText
        }
    }

    AppText {
        role: Theme.typography.labelMedium
        color: Theme.colors.textTertiary
        text: milestone.row.targetText
    }
}
