import QtQuick
import Corvadi

// One project on the projects page: status, name, description, progress, dates, creation time,
// up to four tags and the button that opens the project. The menu is off while `busy`.
AppCard {
    id: view

    required property projectCard card
    property bool busy: false

    signal editRequested()
    signal deleteRequested()
    signal openRequested()

    Column {
        width: view.availableWidth
        spacing: 12

        Item {
            width: parent.width
            height: menuButton.height

            SoftLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: view.card.statusLabel
                tone: view.card.statusTone
            }

            AppIconButton {
                id: menuButton
                objectName: "projectMenuButton"
                anchors.right: parent.right
                iconName: "more_vert"
                toolTip: "项目操作"
                enabled: !view.busy
                onClicked: menu.popup(menuButton, 0, menuButton.height)
            }

            AppLazyMenu {
                id: menu

                sourceComponent: AppMenu {
                    AppMenuItem {
                        objectName: "projectEditItem"
                        text: "编辑"
                        onTriggered: view.editRequested()
                    }

                    AppMenuItem {
                        objectName: "projectDeleteItem"
                        text: "删除"
                        destructive: true
                        onTriggered: view.deleteRequested()
                    }
                }
            }
        }

        AppText {
            objectName: "projectName"
            width: parent.width
            role: Theme.typography.titleMedium
            text: view.card.project.name
            elide: Text.ElideRight
        }

        AppText {
            width: parent.width
            role: Theme.typography.bodyMedium
            color: Theme.colors.textSecondary
            text: view.card.project.description
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: text.length > 0
        }

        Column {
            width: parent.width
            spacing: 6

            Item {
                width: parent.width
                height: progressLabel.height

                AppText {
                    id: progressLabel
                    role: Theme.typography.labelMedium
                    color: Theme.colors.textSecondary
                    text: "进度"
                }

                AppText {
                    anchors.right: parent.right
                    role: Theme.typography.labelMedium
                    text: view.card.progressText
                }
            }

            AppProgressBar {
                width: parent.width
                value: view.card.project.progress / 100
            }
        }

        Row {
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "date_range"
                size: 16
                color: Theme.colors.textTertiary
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.labelMedium
                color: Theme.colors.textSecondary
                text: view.card.dateRangeText
            }
        }

        AppText {
            role: Theme.typography.labelMedium
            color: Theme.colors.textTertiary
            text: view.card.createdText
        }

        ProjectTags {
            width: parent.width
            tags: view.card.visibleTags
        }

        AppButton {
            objectName: "openProjectButton"
            width: parent.width
            variant: AppButton.Outlined
            iconName: "checklist"
            text: view.card.openLabel
            onClicked: view.openRequested()
        }
    }
}
