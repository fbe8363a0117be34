import QtQuick
import Corvadi

// One group of the project's tasks: its title and count, then its rows or "暂无任务". Only the rows
// that the page's scroll area shows are made, so a project with thousands of tasks stays smooth.
Column {
    id: group

    required property ProjectDetailPageController controller
    // The page's scroll area.
    required property Flickable flickable
    property string title
    property var tasks
    property bool busy: false

    signal completionToggled(string taskId, bool completed)
    signal editRequested(string taskId)
    signal deleteRequested(string taskId)

    spacing: 8

    Item {
        width: parent.width
        height: heading.implicitHeight

        AppText {
            id: heading
            role: Theme.typography.titleMedium
            text: group.title
        }

        AppText {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.labelMedium
            color: Theme.colors.textTertiary
            text: rows.count
        }
    }

    Rectangle {
        width: parent.width
        height: 48
        radius: Theme.radii.card
        color: Theme.colors.fill
        visible: rows.count === 0

        AppText {
            anchors.centerIn: parent
            color: Theme.colors.textTertiary
            text: "暂无任务"
        }
    }

    AppLazyColumn {
        id: rows
        width: group.width
        flickable: group.flickable
        // Every row has room for a two-line title over the subtitle.
        rowHeight: Math.ceil(2 * Theme.typography.bodyMedium.lineHeight + Theme.typography.labelMedium.lineHeight) + 8
        model: group.tasks

        delegate: ProjectTaskRow {
            required property taskItem item
            objectName: "project-task-" + item.id
            width: ListView.view.width
            height: rows.rowHeight
            controller: group.controller
            task: item
            busy: group.busy
            onCompletionToggled: completed => group.completionToggled(item.id, completed)
            onEditRequested: group.editRequested(item.id)
            onDeleteRequested: group.deleteRequested(item.id)
        }
    }
}
