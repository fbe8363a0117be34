import QtQuick
import Corvadi

// The page of "/tasks": today's summary, the filters with the day navigator, and the shown tasks
// (or the loading bar, the failure card or the empty card). One list view holds all of it, so
// only the visible rows exist however long the list. Pull down past the top, F5 or Ctrl+R
// refreshes. Below 720 wide a floating button replaces the header's "新建任务".
Rectangle {
    id: page

    required property TasksPageController controller
    readonly property bool compact: AppLayout.isCompact(Window.width)
    readonly property TasksViewModel tasks: controller.tasks
    readonly property bool showsRows: !tasks.isLoading && !tasks.hasError
    readonly property int filter: controller.filter
    // The column that header, rows and footer share: the other pages' side margins and width.
    readonly property real columnWidth: Math.min(1120, width - (compact ? 32 : 64))

    // The rows change in place, which keeps the view's place; a new filter's list starts at its top.
    onFilterChanged: list.positionViewAtBeginning()

    objectName: "tasksPage"
    color: Theme.colors.background

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: page.controller.refresh()
    }

    Connections {
        target: page.controller
        function onDeleteRequested() { deleteDialog.open() }
        function onProblemNotice(message) { Notices.show(message, true) }
    }

    AppPullToRefresh {
        objectName: "tasksPullToRefresh"
        anchors.horizontalCenter: parent.horizontalCenter
        z: 1
        flickable: list
        refreshing: page.controller.refreshing
        onRefreshRequested: page.controller.refresh()
    }

    ListView {
        id: list
        objectName: "taskList"
        anchors.fill: parent
        model: page.showsRows ? page.controller.rows : null
        reuseItems: true

        header: Item {
            property real shownHeight: 0

            width: list.width
            height: Math.ceil(top.y + top.height) + 16
            // The list keeps its rows in place when the header grows (the day navigator, the
            // refresh bar), which would push the page's title out of view: a page shown from its
            // top stays at its top.
            onHeightChanged: {
                if (list.contentY - list.originY <= Math.max(0, height - shownHeight) + 1)
                    Qt.callLater(list.positionViewAtBeginning)
                shownHeight = height
            }

            Column {
                id: top
                x: (parent.width - width) / 2
                y: AppLayout.rootPageTopPadding(page.Window.width)
                width: page.columnWidth
                spacing: 20

                Item {
                    width: parent.width
                    height: Math.max(titles.implicitHeight, newTask.height)

                    CompactNavigationTitleInset {
                        width: parent.width - (newTask.visible ? newTask.width + 16 : 0)

                        Column {
                            id: titles
                            width: parent.width
                            spacing: 4

                            AppText {
                                width: parent.width
                                role: Theme.typography.headlineMedium
                                text: "今日任务"
                                elide: Text.ElideRight
                            }

                            AppText {
                                width: parent.width
                                text: "把注意力放在今天真正重要的事情上。"
                                color: Theme.colors.textSecondary
                                elide: Text.ElideRight
                            }
                        }
                    }

                    AppButton {
                        id: newTask
                        objectName: "newTaskButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "add"
                        text: "新建任务"
                        visible: !page.compact
                        enabled: page.controller.mutationsEnabled
                        onClicked: page.controller.createTask()
                    }
                }

                TaskPageSummary {
                    width: parent.width
                    controller: page.controller
                }

                TaskFilterBar {
                    width: parent.width
                    controller: page.controller
                    onPickDateRequested: datePicker.openOn(page.tasks.selectedDateText)
                }

                AppProgressBar {
                    objectName: "refreshProgress"
                    width: parent.width
                    indeterminate: true
                    visible: page.controller.refreshing
                }
            }
        }

        delegate: TaskTile {
            x: (list.width - width) / 2
            width: page.columnWidth
            last: index === list.count - 1
            togglesEnabled: page.controller.togglesEnabled
            onCompletionToggled: (taskId, completed) => page.controller.setCompleted(taskId, completed)
            onMenuRequested: (taskId, button) => rowMenu.openFor(taskId, button)
        }

        footer: Item {
            width: list.width
            height: stateHolder.height + (page.compact ? 96 : 48)

            Item {
                id: stateHolder
                x: (parent.width - width) / 2
                width: page.columnWidth
                height: childrenRect.height

                AppProgressBar {
                    objectName: "loadingProgress"
                    width: parent.width
                    indeterminate: true
                    visible: page.tasks.isLoading
                }

                AppCard {
                    objectName: "errorCard"
                    width: parent.width
                    visible: !page.tasks.isLoading && page.tasks.hasError

                    Row {
                        spacing: 12

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "error"
                            color: Theme.colors.error
                        }

                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "任务加载失败，请重试。"
                        }

                        AppButton {
                            objectName: "retryButton"
                            variant: AppButton.Text
                            text: "重试"
                            onClicked: page.tasks.reload()
                        }
                    }
                }

                TaskEmptyState {
                    objectName: "emptyState"
                    width: parent.width
                    visible: page.showsRows && list.count === 0
                    iconName: page.controller.emptyIcon
                    title: page.controller.emptyTitle
                    message: page.controller.emptyMessage
                }
            }
        }
    }

    AppIconButton {
        objectName: "floatingNewTask"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        size: 56
        iconName: "add"
        toolTip: "新建任务"
        fillColor: enabled ? Theme.colors.brand : Theme.colors.fill
        iconColor: Theme.colors.onBrand
        visible: page.compact
        enabled: page.controller.mutationsEnabled
        onClicked: page.controller.createTask()
    }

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
            text: "编辑"
            onTriggered: page.controller.editTask(rowMenu.taskId)
        }

        AppMenuItem {
            objectName: "deleteTask"
            text: "删除"
            destructive: true
            onTriggered: page.controller.askToDelete(rowMenu.taskId)
        }
    }

    AppDatePicker {
        id: datePicker
        objectName: "taskDayPicker"
        title: "选择任务日期"
        minimumDate: "2000-01-01"
        maximumDate: "2100-12-31"
        onPicked: (date) => page.tasks.showDate(date)
    }

    AppConfirmDialog {
        id: deleteDialog
        objectName: "deleteTaskDialog"
        title: "删除任务？"
        message: page.controller.deleteMessage
        confirmText: "删除"
        destructive: true
        onAnswered: (yes) => page.controller.answerDelete(yes)
    }

    TaskEditorDialog {
        host: page.controller.taskEditor
    }
}
