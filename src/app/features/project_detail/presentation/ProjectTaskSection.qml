import QtQuick
import Corvadi

// The project's tasks in four groups, and the button for a new one. The groups stand four or two
// side by side as far as each keeps the width a task row needs, else one above the other.
AppSectionFrame {
    id: section

    required property ProjectDetailPageController controller
    // The page's scroll area.
    required property Flickable flickable

    title: "Tasks"
    description: controller.tasksSubtitle
    contentSpacing: 0

    action: AppButton {
        objectName: "createTaskButton"
        iconName: "add_task"
        text: "新建 Task"
        enabled: !section.controller.busy
        onClicked: section.controller.createTask()
    }

    AppStateCard {
        objectName: "tasksEmpty"
        width: parent.width
        iconName: "checklist"
        message: "还没有执行任务，从下一步行动开始。"
        visible: !section.controller.hasTasks
    }

    Grid {
        id: groups

        readonly property real groupWidth: (width - (columns - 1) * columnSpacing) / columns

        width: parent.width
        columns: section.controller.taskGroupColumns(width, columnSpacing)
        columnSpacing: Theme.spacing.lg
        rowSpacing: Theme.spacing.xl
        visible: section.controller.hasTasks

        Repeater {
            model: [
                { title: "逾期", tasks: section.controller.overdueTasks },
                { title: "今日", tasks: section.controller.todayTasks },
                { title: "即将到期", tasks: section.controller.upcomingTasks },
                { title: "已完成", tasks: section.controller.completedTasks }
            ]

            TaskGroup {
                required property var modelData
                objectName: "taskGroup"
                width: groups.groupWidth
                flickable: section.flickable
                title: modelData.title
                tasks: modelData.tasks
                busy: section.controller.busy
                onCompletionToggled: (taskId, completed) => section.controller.setTaskCompleted(taskId, completed)
                onEditRequested: taskId => section.controller.editTask(taskId)
                onDeleteRequested: taskId => section.controller.deleteTask(taskId)
            }
        }
    }
}
