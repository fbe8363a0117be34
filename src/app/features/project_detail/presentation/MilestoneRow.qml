import QtQuick
import Corvadi

// One milestone with its status, its menu (off while `busy`), description, progress and target.
Column {
    id: row

    required property ProjectDetailPageController controller
    required property milestoneOverview overview
    readonly property milestone entry: overview.milestone
    property bool busy: false

    signal editRequested()
    signal completeRequested()
    signal deleteRequested()

    spacing: 8

    Item {
        width: parent.width
        height: menuButton.height

        AppText {
            objectName: "milestoneTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - badge.width - menuButton.width - 16
            role: Theme.typography.titleMedium
            text: row.entry.title
            elide: Text.ElideRight
        }

        SoftLabel {
            id: badge
            anchors.right: menuButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.controller.milestoneStatusLabel(row.entry)
            tone: row.controller.milestoneTone(row.entry)
        }

        AppIconButton {
            id: menuButton
            objectName: "milestoneMenuButton"
            anchors.right: parent.right
            iconName: "more_vert"
            toolTip: "里程碑操作"
            enabled: !row.busy
            onClicked: menu.popup(menuButton, 0, menuButton.height)
        }

        AppMenu {
            id: menu

            AppMenuItem {
                objectName: "milestoneEditItem"
                text: "编辑"
                onTriggered: row.editRequested()
            }

            AppMenuItem {
                objectName: "milestoneCompleteItem"
                text: "标记完成"
                visible: row.controller.canComplete(row.entry)
                height: visible ? implicitHeight : 0
                onTriggered: row.completeRequested()
            }

            AppMenuItem {
                objectName: "milestoneDeleteItem"
                text: "删除"
                destructive: true
                onTriggered: row.deleteRequested()
            }
        }
    }

    AppText {
        width: parent.width
        color: Theme.colors.textSecondary
        text: row.entry.description
        wrapMode: Text.Wrap
        visible: text.length > 0
    }

    Item {
        width: parent.width
        height: progressText.height

        AppProgressBar {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - progressText.width - 12
            value: row.overview.progress / 100
        }

        AppText {
            id: progressText
            anchors.right: parent.right
            role: Theme.typography.labelMedium
            text: row.controller.milestoneProgressText(row.overview)
        }
    }

    AppText {
        role: Theme.typography.labelMedium
        color: Theme.colors.textTertiary
        text: row.controller.milestoneTargetText(row.entry)
    }
}
