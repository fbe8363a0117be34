import QtQuick
import Corvadi

// One execution group of the Today page: a card headed by its icon, title and number of tasks, then
// its tasks with a divider before each, or its empty text. Only the rows that the page's scroll
// area shows are made, so a group of thousands of tasks stays cheap.
AppCard {
    id: group

    required property string title
    required property string emptyText
    required property string iconName
    // A list model of todayTaskRow values.
    required property var rows
    // The page's scroll area.
    required property Flickable flickable
    property bool mutating: false

    signal completionToggled(string taskId, bool completed)
    signal editRequested(string taskId)
    signal deleteRequested(string taskId, string title)

    contentItem: Column {
        spacing: 0

        Row {
            width: parent.width
            height: 32
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: group.iconName
                size: 20
                color: Theme.colors.brand
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.titleMedium
                text: group.title
            }

            AppPill {
                objectName: group.objectName.length > 0 ? group.objectName + "Count" : ""
                anchors.verticalCenter: parent.verticalCenter
                text: tasks.count
                color: Theme.colors.brandSoft
                textColor: Theme.colors.brand
            }
        }

        AppText {
            objectName: group.objectName.length > 0 ? group.objectName + "Empty" : ""
            topPadding: 8
            text: group.emptyText
            color: Theme.colors.textTertiary
            visible: tasks.count === 0
        }

        AppLazyColumn {
            id: tasks
            width: parent.width
            flickable: group.flickable
            rowHeight: 65
            model: group.rows

            delegate: Column {
                id: entry

                required property todayTaskRow item

                width: ListView.view.width

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                }

                TodayTaskRow {
                    width: parent.width
                    task: entry.item
                    mutating: group.mutating
                    onCompletionToggled: completed => group.completionToggled(entry.item.id, completed)
                    onEditRequested: group.editRequested(entry.item.id)
                    onDeleteRequested: group.deleteRequested(entry.item.id, entry.item.title)
                }
            }
        }
    }
}
