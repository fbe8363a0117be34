import QtQuick
import Corvadi

// The card every settings section presents its content in: its title, the explanation beneath it,
// an optional header action at the right (aligned with the title's top), then the section's
// content across the card's full width.
AppCard {
    id: card

    property string title
    property string description
    default property alias content: body.data
    property alias action: actionSlot.data

    contentItem: Column {
        spacing: Theme.spacing.lg

        Item {
            width: parent.width
            height: Math.max(heading.height, actionSlot.height)

            Column {
                id: heading
                anchors.left: parent.left
                anchors.right: actionSlot.left
                anchors.rightMargin: actionSlot.width > 0 ? 12 : 0
                spacing: Theme.spacing.xs

                AppText {
                    objectName: "settingsSectionTitle"
                    width: parent.width
                    role: Theme.typography.titleMedium
                    text: card.title
                    wrapMode: Text.Wrap
                }

                AppText {
                    objectName: "settingsSectionDescription"
                    width: parent.width
                    text: card.description
                    color: Theme.colors.textSecondary
                    wrapMode: Text.Wrap
                }
            }

            Row {
                id: actionSlot
                anchors.right: parent.right
                anchors.top: parent.top
            }
        }

        Column {
            id: body
            width: parent.width
            spacing: Theme.spacing.lg
        }
    }
}
