import QtQuick
import Corvadi

// One execution group of the Today page: a section headed by its icon, title and number of tasks,
// then its tasks with a divider before each, or its empty text. Only the rows that the page's scroll
// area shows are made, so a group of thousands of tasks stays cheap.
AppSectionFrame {
    id: group

    required property string emptyText
    // A list model of todayTaskRow values.
    required property var rows
    // The page's scroll area.
    required property Flickable flickable
    // A task change runs: the rows' controls are off.
    property bool busy: false

    signal completionToggled(string taskId, bool completed)
    signal editRequested(string taskId)
    signal deleteRequested(string taskId)

    contentSpacing: 0

    action: AppPill {
        objectName: group.objectName.length > 0 ? group.objectName + "Count" : ""
        text: tasks.count
        color: Theme.colors.brandSoft
        textColor: Theme.colors.brand
    }

    AppText {
        objectName: group.objectName.length > 0 ? group.objectName + "Empty" : ""
        width: parent.width
        text: group.emptyText
        color: Theme.colors.textTertiary
        wrapMode: Text.Wrap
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
                busy: group.busy
                onCompletionToggled: completed => group.completionToggled(entry.item.id, completed)
                onEditRequested: group.editRequested(entry.item.id)
                onDeleteRequested: group.deleteRequested(entry.item.id)
            }
        }
    }
}
