import QtQuick
import Corvadi

// One group of the project's tasks: its title and count, then its rows or "暂无任务".
Column {
    id: group

    required property ProjectDetailPageController controller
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
        radius: 10
        color: Theme.colors.fill
        visible: rows.count === 0

        AppText {
            anchors.centerIn: parent
            color: Theme.colors.textTertiary
            text: "暂无任务"
        }
    }

    Repeater {
        id: rows
        model: group.tasks

        ProjectTaskRow {
            required property taskItem item
            objectName: "project-task-" + item.id
            width: group.width
            controller: group.controller
            task: item
            busy: group.busy
            onCompletionToggled: completed => group.completionToggled(item.id, completed)
            onEditRequested: group.editRequested(item.id)
            onDeleteRequested: group.deleteRequested(item.id)
        }
    }
}
