import QtQuick
import Corvadi

// The page of "/today" on the root page scaffold: the header with "新建任务" (floating at the
// bottom right below 720 of window width), then the three execution groups ("今日执行") and the
// overview sections. Every control that changes a task is off while the controller is busy with a
// task change; a failed change shows a notice. New and edited tasks go through the shared task
// editor; a delete asks the controller's question first.
AppRootPage {
    id: page

    objectName: "todayPage"
    title: "今日执行"
    subtitle: "从整个工作台聚合逾期、今日待办与今天真正完成的任务。"
    headingSpacing: Theme.spacing.xxxl
    spacing: Theme.spacing.xxxl
    scrollerObjectName: "todayScroller"
    failureText: "今日数据加载失败，请重试。"

    loadingBar.objectName: "todayProgress"
    failureState.objectName: "todayLoadError"

    headerActions: AppButton {
        objectName: "todayNewTaskButton"
        iconName: "add"
        text: "新建任务"
        onClicked: page.controller.createTask()
    }

    floatingAction: Component {
        AppFloatingButton {
            objectName: "todayNewTaskFab"
            iconName: "add"
            toolTip: "新建任务"
            onClicked: page.controller.createTask()
        }
    }

    // Beside the page's parts, outside the content, which hides while the page loads.
    data: [
        AppDialogLoader {
            host: page.controller.taskEditor
            sourceComponent: TaskEditorDialog {
                host: page.controller.taskEditor
            }
        },
        AppDialogLoader {
            host: page.controller.confirmation
            sourceComponent: AppConfirmDialog {
                objectName: "todayDeleteDialog"
                host: page.controller.confirmation
            }
        },
        AppActionNotices {
            target: page.controller
        }
    ]

    Column {
        objectName: "todayGroups"
        width: parent.width
        spacing: Theme.spacing.lg

        TodayTaskGroup {
            objectName: "todayOverdue"
            width: parent.width
            title: "逾期未完成"
            emptyText: "没有逾期任务"
            iconName: "error_outline"
            rows: page.controller.overdueTasks
            flickable: page.scroller
            busy: page.controller.busy
            onCompletionToggled: (taskId, completed) => page.controller.setTaskCompleted(taskId, completed)
            onEditRequested: taskId => page.controller.editTask(taskId)
            onDeleteRequested: taskId => page.controller.deleteTask(taskId)
        }

        TodayTaskGroup {
            objectName: "todayPending"
            width: parent.width
            title: "今日待办"
            emptyText: "今天没有待办任务"
            iconName: "today"
            rows: page.controller.pendingTasks
            flickable: page.scroller
            busy: page.controller.busy
            onCompletionToggled: (taskId, completed) => page.controller.setTaskCompleted(taskId, completed)
            onEditRequested: taskId => page.controller.editTask(taskId)
            onDeleteRequested: taskId => page.controller.deleteTask(taskId)
        }

        TodayTaskGroup {
            objectName: "todayCompleted"
            width: parent.width
            title: "今日完成"
            emptyText: "今天还没有完成任务"
            iconName: "task_alt"
            rows: page.controller.completedTasks
            flickable: page.scroller
            busy: page.controller.busy
            onCompletionToggled: (taskId, completed) => page.controller.setTaskCompleted(taskId, completed)
            onEditRequested: taskId => page.controller.editTask(taskId)
            onDeleteRequested: taskId => page.controller.deleteTask(taskId)
        }
    }

    DashboardOverviewSections {
        width: parent.width
        controller: page.controller
        flickable: page.scroller
    }
}
