import QtQuick
import Corvadi

// A section of a page in a card: a header with an optional badge (the section's icon on the soft
// brand colour, or on the colours the section gives), the title over an optional description and an optional action at the right end,
// centred on the heading; below it the section's content at the card's full width, its items
// `contentSpacing` apart. With an objectName, the title and description are named "<name>Title" and
// "<name>Description".
AppCard {
    id: frame

    property string iconName
    property color iconColor: Theme.colors.brand
    property color badgeColor: Theme.colors.brandSoft
    property string title
    property string description
    property real contentSpacing: Theme.spacing.lg
    default property alias content: body.data
    property alias action: actionSlot.data

    padding: Theme.spacing.xl

    Column {
        width: frame.availableWidth
        spacing: Theme.spacing.lg

        Item {
            width: parent.width
            height: Math.max(badge.visible ? badge.height : 0, heading.implicitHeight, actionSlot.height)

            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: Theme.radii.card
                color: frame.badgeColor
                visible: frame.iconName.length > 0

                AppIcon {
                    anchors.centerIn: parent
                    name: frame.iconName
                    color: frame.iconColor
                }
            }

            Column {
                id: heading
                anchors.left: badge.visible ? badge.right : parent.left
                anchors.leftMargin: badge.visible ? Theme.spacing.md : 0
                anchors.right: actionSlot.left
                anchors.rightMargin: actionSlot.width > 0 ? Theme.spacing.md : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.xs

                AppText {
                    objectName: frame.objectName.length > 0 ? frame.objectName + "Title" : ""
                    width: parent.width
                    role: Theme.typography.titleMedium
                    text: frame.title
                    wrapMode: Text.Wrap
                }

                AppText {
                    objectName: frame.objectName.length > 0 ? frame.objectName + "Description" : ""
                    width: parent.width
                    text: frame.description
                    color: Theme.colors.textSecondary
                    wrapMode: Text.Wrap
                    visible: text.length > 0
                }
            }

            Row {
                id: actionSlot
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.sm
            }
        }

        Column {
            id: body
            width: parent.width
            spacing: frame.contentSpacing
            visible: children.length > 0
        }
    }
}
