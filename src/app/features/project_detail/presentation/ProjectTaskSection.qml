import QtQuick
import Corvadi

// The project's tasks in four groups (side by side from a width of 680), and the button for a new
// one.
DetailSection {
    id: section

    required property ProjectDetailPageController controller
    // The page's scroll area.
    required property Flickable flickable
    readonly property ProjectDetailViewModel viewModel: controller.viewModel
    readonly property bool busy: viewModel.isBusy
    readonly property bool sideBySide: availableWidth >= 680

    signal createRequested()
    signal editRequested(string taskId)
    signal deleteRequested(string taskId)

    title: "Tasks"
    subtitle: controller.tasksSubtitle

    action: AppButton {
        objectName: "createTaskButton"
        iconName: "add_task"
        text: "新建 Task"
        enabled: !section.busy
        onClicked: section.createRequested()
    }

    EmptySection {
        width: parent.width
        iconName: "checklist"
        text: "还没有执行任务，从下一步行动开始。"
        visible: !section.controller.hasTasks
    }

    Grid {
        id: groups

        readonly property real groupWidth: section.sideBySide ? (width - 3 * columnSpacing) / 4 : width

        width: parent.width
        columns: section.sideBySide ? 4 : 1
        columnSpacing: 16
        rowSpacing: 20
        visible: section.controller.hasTasks

        Repeater {
            model: [
                { title: "逾期", tasks: section.viewModel.overdueTasks },
                { title: "今日", tasks: section.viewModel.todayTasks },
                { title: "即将到期", tasks: section.viewModel.upcomingTasks },
                { title: "已完成", tasks: section.viewModel.completedTasks }
            ]

            TaskGroup {
                required property var modelData
                objectName: "taskGroup"
                width: groups.groupWidth
                controller: section.controller
                flickable: section.flickable
                title: modelData.title
                tasks: modelData.tasks
                busy: section.busy
                onCompletionToggled: (taskId, completed) => section.controller.setTaskCompleted(taskId, completed)
                onEditRequested: taskId => section.editRequested(taskId)
                onDeleteRequested: taskId => section.deleteRequested(taskId)
            }
        }
    }
}
