import QtQuick
import Corvadi

// One content item on the board: its stage and menu, title, sync badge and edit time, description,
// platform and date chips, and notes. Tapping it, or Return or Enter while it has the focus (Tab
// reaches it, then its menu button), asks to open the item; the menu moves it to another stage,
// opens it or asks to delete it, and is off while `busy`.
AppCard {
    id: view

    required property contentCard card
    property bool busy: false

    signal openRequested()
    signal moveRequested(int stage)
    signal deleteRequested()

    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: view.openRequested()
    Keys.onEnterPressed: view.openRequested()

    TapHandler {
        onTapped: view.openRequested()
    }

    // The focus ring, as on buttons: outside the card's border.
    Rectangle {
        parent: view.background
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.radii.card + 3
        color: "transparent"
        border.width: 2
        border.color: Theme.colors.brand
        visible: view.visualFocus
    }

    Column {
        width: view.availableWidth
        spacing: 10

        Item {
            width: parent.width
            height: menuButton.height

            StageBadge {
                anchors.verticalCenter: parent.verticalCenter
                tone: view.card.stageTone
                text: view.card.stageLabel
            }

            AppIconButton {
                id: menuButton
                objectName: "contentMenuButton"
                anchors.right: parent.right
                iconName: "more_vert"
                toolTip: "内容操作"
                enabled: !view.busy
                onClicked: menuLoader.popup(menuButton, 0, menuButton.height)
            }

            AppLazyMenu {
                id: menuLoader

                sourceComponent: AppMenu {
                    id: menu
                    objectName: "contentCardMenu"

                    AppMenuItem {
                        text: "移动到"
                        enabled: false
                    }

                    Instantiator {
                        model: view.card.moveTargets

                        AppMenuItem {
                            required property var modelData
                            objectName: "contentMoveItem"
                            text: modelData.label
                            onTriggered: view.moveRequested(modelData.stage)
                        }

                        onObjectAdded: (index, entry) => menu.insertItem(index + 1, entry)
                        onObjectRemoved: (index, entry) => menu.removeItem(entry)
                    }

                    AppMenuSeparator {}

                    AppMenuItem {
                        objectName: "contentEditItem"
                        text: "编辑"
                        onTriggered: view.openRequested()
                    }

                    AppMenuItem {
                        objectName: "contentDeleteItem"
                        text: "删除"
                        destructive: true
                        onTriggered: view.deleteRequested()
                    }
                }
            }
        }

        AppText {
            objectName: "contentTitle"
            width: parent.width
            role: Theme.typography.titleMedium
            text: view.card.item.title
            elide: Text.ElideRight
        }

        Row {
            width: parent.width
            spacing: 8

            AppPill {
                id: syncBadge
                anchors.verticalCenter: parent.verticalCenter
                text: view.card.syncBadge
                visible: text.length > 0
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (syncBadge.visible ? syncBadge.width + parent.spacing : 0)
                role: Theme.typography.labelMedium
                color: Theme.colors.textTertiary
                text: view.card.editedText
                elide: Text.ElideRight
            }
        }

        AppText {
            width: parent.width
            color: Theme.colors.textSecondary
            text: view.card.description
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: text.length > 0
        }

        Flow {
            width: parent.width
            spacing: 6

            Repeater {
                model: view.card.platformLabels

                AppChip {
                    required property string modelData
                    checkable: false
                    focusPolicy: Qt.NoFocus
                    iconName: "smart_display"
                    text: modelData
                }
            }

            AppChip {
                objectName: "contentPlannedChip"
                checkable: false
                focusPolicy: Qt.NoFocus
                iconName: "event"
                text: view.card.plannedText
                visible: text.length > 0
            }

            AppChip {
                objectName: "contentPublishedChip"
                checkable: false
                focusPolicy: Qt.NoFocus
                iconName: "task_alt"
                text: view.card.publishedText
                visible: text.length > 0
            }
        }

        Rectangle {
            width: parent.width
            height: notesText.implicitHeight + 16
            radius: 8
            color: Theme.colors.fill
            visible: view.card.notes.length > 0

            AppText {
                id: notesText
                x: 8
                y: 8
                width: parent.width - 16
                role: Theme.typography.bodyMedium
                color: Theme.colors.textSecondary
                text: view.card.notes
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
