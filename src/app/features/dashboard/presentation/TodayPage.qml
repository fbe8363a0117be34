import QtQuick
import Corvadi

// The page of "/today": the header, the three execution groups ("今日执行") and the overview
// sections, centred and at most 1120 wide in a scroll area that can always be pulled. Pulling past
// the top, F5 or Ctrl+R refresh (a sync pass, then a reload). Below 720 of window width the add
// button floats at the bottom right instead of standing in the header. Every control that changes
// a task is off while a task change runs; a failed change shows a notice. New and edited tasks go
// through the shared task editor; a delete asks first.
Rectangle {
    id: page

    required property TodayPageController controller
    readonly property TodayViewModel viewModel: controller.viewModel
    readonly property bool compact: AppLayout.isCompact(page.Window.width)
    readonly property bool mutating: viewModel.isBusy

    objectName: "todayPage"
    color: Theme.colors.background

    function openEditor(taskId) {
        if (taskId.length > 0)
            controller.editTask(taskId)
        else
            controller.createTask()
    }

    function confirmDelete(taskId, title) {
        deleteDialog.taskId = taskId
        deleteDialog.message = "“" + title + "”将从本地工作台中删除。"
        deleteDialog.open()
    }

    Connections {
        target: page.controller
        function onActionFinished(outcome) {
            if (!outcome.succeeded)
                Notices.show(outcome.failureText, true)
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: page.controller.refresh()
    }

    Flickable {
        id: scroller
        objectName: "todayScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.y + content.height + 48
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: content

            readonly property real sideMargin: page.compact ? 16 : 32

            x: Math.max(sideMargin, (scroller.width - width) / 2)
            y: AppLayout.rootPageTopPadding(page.Window.width)
            width: Math.min(1120, scroller.width - 2 * sideMargin)
            spacing: 32

            Item {
                width: parent.width
                height: Math.max(heading.implicitHeight, newTask.visible ? newTask.height : 0)

                CompactNavigationTitleInset {
                    id: heading
                    anchors.left: parent.left
                    anchors.right: newTask.visible ? newTask.left : parent.right
                    anchors.rightMargin: newTask.visible ? 16 : 0

                    Column {
                        width: parent.width
                        spacing: 6

                        AppText {
                            objectName: "todayTitle"
                            width: parent.width
                            role: Theme.typography.headlineMedium
                            text: "今日执行"
                            elide: Text.ElideRight
                        }

                        AppText {
                            width: parent.width
                            text: "从整个工作台聚合逾期、今日待办与今天真正完成的任务。"
                            color: Theme.colors.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                }

                AppButton {
                    id: newTask
                    objectName: "todayNewTaskButton"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    iconName: "add"
                    text: "新建任务"
                    visible: !page.compact
                    onClicked: page.openEditor("")
                }
            }

            AppProgressBar {
                objectName: "todayProgress"
                width: parent.width
                indeterminate: true
                visible: page.viewModel.isLoading
            }

            TodayLoadError {
                objectName: "todayLoadError"
                width: parent.width
                text: "今日数据加载失败，请重试。"
                visible: !page.viewModel.isLoading && page.viewModel.hasError
                onRetryClicked: page.controller.retry()
            }

            Column {
                objectName: "todayGroups"
                width: parent.width
                spacing: 16
                visible: !page.viewModel.isLoading && !page.viewModel.hasError

                TodayTaskGroup {
                    objectName: "todayOverdue"
                    width: parent.width
                    title: "逾期未完成"
                    emptyText: "没有逾期任务"
                    iconName: "error_outline"
                    rows: page.controller.overdueTasks
                    flickable: scroller
                    mutating: page.mutating
                    onCompletionToggled: (taskId, completed) => page.controller.setTaskCompleted(taskId, completed)
                    onEditRequested: taskId => page.openEditor(taskId)
                    onDeleteRequested: (taskId, title) => page.confirmDelete(taskId, title)
                }

                TodayTaskGroup {
                    objectName: "todayPending"
                    width: parent.width
                    title: "今日待办"
                    emptyText: "今天没有待办任务"
                    iconName: "today"
                    rows: page.controller.pendingTasks
                    flickable: scroller
                    mutating: page.mutating
                    onCompletionToggled: (taskId, completed) => page.controller.setTaskCompleted(taskId, completed)
                    onEditRequested: taskId => page.openEditor(taskId)
                    onDeleteRequested: (taskId, title) => page.confirmDelete(taskId, title)
                }

                TodayTaskGroup {
                    objectName: "todayCompleted"
                    width: parent.width
                    title: "今日完成"
                    emptyText: "今天还没有完成任务"
                    iconName: "task_alt"
                    rows: page.controller.completedTasks
                    flickable: scroller
                    mutating: page.mutating
                    onCompletionToggled: (taskId, completed) => page.controller.setTaskCompleted(taskId, completed)
                    onEditRequested: taskId => page.openEditor(taskId)
                    onDeleteRequested: (taskId, title) => page.confirmDelete(taskId, title)
                }
            }

            DashboardOverviewSections {
                width: parent.width
                controller: page.controller
            }
        }
    }

    AppPullToRefresh {
        objectName: "todayPullToRefresh"
        anchors.horizontalCenter: parent.horizontalCenter
        flickable: scroller
        refreshing: page.controller.refreshing
        onRefreshRequested: page.controller.refresh()
    }

    TaskEditorDialog {
        host: page.controller.taskEditor
    }

    AppConfirmDialog {
        id: deleteDialog

        property string taskId

        objectName: "todayDeleteDialog"
        title: "删除任务？"
        confirmText: "删除"
        destructive: true
        onAnswered: yes => {
            if (yes)
                page.controller.deleteTask(taskId)
        }
    }

    AppIconButton {
        objectName: "todayNewTaskFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        size: 56
        iconName: "add"
        iconColor: Theme.colors.onBrand
        fillColor: Theme.colors.brand
        toolTip: "新建任务"
        visible: page.compact
        onClicked: page.openEditor("")
    }
}
