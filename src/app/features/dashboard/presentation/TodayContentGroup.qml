import QtQuick
import Corvadi

// The content planned for today of one kind (recording or publishing): a section headed by its icon
// (in the data colour), title and count, then one row per item with its platforms at the right, or
// its empty text. Only the rows that the page's scroll area shows are made.
AppSectionFrame {
    id: group

    required property string emptyText
    // A list model of todayContentRow values.
    required property var rows
    // The page's scroll area.
    required property Flickable flickable

    iconColor: Theme.colors.data
    badgeColor: Theme.colors.dataSoft
    contentSpacing: 0

    action: AppPill {
        objectName: group.objectName.length > 0 ? group.objectName + "Count" : ""
        text: items.count
    }

    AppText {
        width: parent.width
        text: group.emptyText
        color: Theme.colors.textTertiary
        wrapMode: Text.Wrap
        visible: items.count === 0
    }

    AppLazyColumn {
        id: items
        width: parent.width
        flickable: group.flickable
        rowHeight: 32
        model: group.rows

        delegate: Item {
            id: entry

            required property todayContentRow item

            width: ListView.view.width
            height: 32

            AppText {
                objectName: "todayContentTitle"
                anchors.left: parent.left
                anchors.right: platforms.left
                anchors.rightMargin: Theme.spacing.md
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
