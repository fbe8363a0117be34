import QtQuick
import Corvadi

// One group of the project's tasks: its title and count, then its rows or "暂无任务". Only the rows
// that the page's scroll area shows are made, so a project with thousands of tasks stays smooth.
Column {
    id: group

    // The page's scroll area.
    required property Flickable flickable
    property string title
    property var tasks
    property bool busy: false

    signal completionToggled(string taskId, bool completed)
    signal editRequested(string taskId)
    signal deleteRequested(string taskId)

    spacing: Theme.spacing.sm

    Item {
        width: parent.width
        height: heading.implicitHeight

        AppText {
            id: heading
            width: parent.width - count.width - Theme.spacing.sm
            role: Theme.typography.titleMedium
            text: group.title
            elide: Text.ElideRight
        }

        AppText {
            id: count
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.labelMedium
            color: Theme.colors.textTertiary
            text: rows.count
        }
    }

    AppStateCard {
        width: parent.width
        padding: Theme.spacing.md
        message: "暂无任务"
        visible: rows.count === 0
    }

    AppLazyColumn {
        id: rows
        width: group.width
        flickable: group.flickable
        // Every row has room for a two-line title over the subtitle.
        rowHeight: Math.ceil(2 * Theme.typography.bodyMedium.lineHeight + Theme.typography.labelMedium.lineHeight) + 8
        model: group.tasks

        delegate: TaskGroupRow {
            required property projectTaskRow item
            objectName: "project-task-" + item.id
            width: ListView.view.width
            height: rows.rowHeight
            row: item
            busy: group.busy
            onCompletionToggled: completed => group.completionToggled(item.id, completed)
            onEditRequested: group.editRequested(item.id)
            onDeleteRequested: group.deleteRequested(item.id)
        }
    }
}
