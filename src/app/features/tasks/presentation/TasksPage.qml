import QtQuick
import Corvadi

// The page of "/tasks": today's summary, the filters with the day navigator, and the shown tasks
// (or the loading bar, the failure card or the empty card). The scaffold's one list view holds all
// of it, so only the visible rows exist however long the list. Below 720 wide a floating button
// replaces the header's "新建任务". Every control that changes a task is off while a change runs.
AppRootPage {
    id: page

    // `controller` is the page's TasksPageController.
    readonly property TasksViewModel tasks: controller.tasks
    readonly property int filter: controller.filter

    // The rows change in place, which keeps the view's place; a new filter's list starts at its top.
    onFilterChanged: showTop()

    objectName: "tasksPage"
    title: "今日任务"
    subtitle: "把注意力放在今天真正重要的事情上。"
    headingSpacing: 20
    spacing: 16
    failureText: "任务加载失败，请重试。"
    scrollerObjectName: "taskList"
    loadingBar.objectName: "loadingProgress"
    failureState.objectName: "errorCard"
    failureState.actionObjectName: "retryButton"
    emptyState.objectName: "emptyState"
    emptyState.titleObjectName: "emptyTitle"
    emptyState.iconName: controller.emptyIcon
    emptyState.title: controller.emptyTitle
    emptyState.message: controller.emptyMessage

    headerActions: AppButton {
        objectName: "newTaskButton"
        iconName: "add"
        text: "新建任务"
        enabled: !page.controller.busy
        onClicked: page.controller.createTask()
    }

    floatingAction: Component {
        AppFloatingButton {
            objectName: "floatingNewTask"
            iconName: "add"
            toolTip: "新建任务"
            enabled: !page.controller.busy
            onClicked: page.controller.createTask()
        }
    }

    leading: Column {
        width: parent.width
        spacing: 20

        TaskPageSummary {
            width: parent.width
            controller: page.controller
        }

        TaskFilterBar {
            width: parent.width
            controller: page.controller
            onPickDateRequested: datePicker.openOn(page.tasks.selectedDateText)
        }
    }

    model: controller.rows
    delegate: TaskTile {
        x: (ListView.view.width - width) / 2
        width: page.contentAreaWidth
        last: index === ListView.view.count - 1
        enabled: !page.controller.busy
        onCompletionToggled: (taskId, completed) => page.controller.setCompleted(taskId, completed)
        onMenuRequested: (taskId, button) => rowMenu.openFor(taskId, button)
    }

    // The page's popups and its notices stand beside the scaffold, not in its content.
    data: [
        AppActionNotices {
            target: page.controller
        },

        AppMenu {
            id: rowMenu
            objectName: "rowMenu"

            property string taskId

            function openFor(taskId, button) {
                const below = button.mapToItem(page, button.width - rowMenu.width, button.height)
                rowMenu.taskId = taskId
                rowMenu.x = below.x
                rowMenu.y = below.y
                rowMenu.open()
            }

            AppMenuItem {
                objectName: "editTask"
                iconName: "edit"
                text: "编辑"
                onTriggered: page.controller.editTask(rowMenu.taskId)
            }

            AppMenuItem {
                objectName: "deleteTask"
                iconName: "delete"
                text: "删除"
                destructive: true
                onTriggered: page.controller.askToDelete(rowMenu.taskId)
            }
        },

        AppDatePicker {
            id: datePicker
            objectName: "taskDayPicker"
            title: "选择任务日期"
            minimumDate: "2000-01-01"
            maximumDate: "2100-12-31"
            onPicked: (date) => page.tasks.showDate(date)
        },

        AppDialogLoader {
            host: page.controller.confirmation
            sourceComponent: AppConfirmDialog {
                objectName: "deleteTaskDialog"
                host: page.controller.confirmation
            }
        },

        AppDialogLoader {
            host: page.controller.taskEditor
            sourceComponent: TaskEditorDialog {
                host: page.controller.taskEditor
            }
        }
    ]
}
