import QtQuick
import Corvadi

// The content planned for today of one kind (recording or publishing): a heading with its icon,
// title and count, then one row per item with its platforms at the right, or its empty text.
AppCard {
    id: group

    required property string title
    required property string emptyText
    required property string iconName
    // A list model of todayContentRow values.
    required property var rows

    contentItem: Column {
        spacing: 8

        Row {
            width: parent.width
            height: 32
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: group.iconName
                size: 20
                color: Theme.colors.data
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.titleMedium
                text: group.title
            }

            AppPill {
                objectName: group.objectName.length > 0 ? group.objectName + "Count" : ""
                anchors.verticalCenter: parent.verticalCenter
                text: items.count
            }
        }

        AppText {
            text: group.emptyText
            color: Theme.colors.textTertiary
            visible: items.count === 0
        }

        Repeater {
            id: items
            model: group.rows

            Item {
                id: entry

                required property todayContentRow item

                width: parent.width
                height: 32

                AppText {
                    objectName: "todayContentTitle"
                    anchors.left: parent.left
                    anchors.right: platforms.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.item.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                AppText {
                    id: platforms
                    objectName: "todayContentPlatforms"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    role: Theme.typography.labelMedium
                    text: entry.item.platforms
                    color: Theme.colors.textSecondary
                }
            }
        }
    }
}
