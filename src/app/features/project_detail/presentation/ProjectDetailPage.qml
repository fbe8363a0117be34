import QtQuick
import Corvadi

// One project's page: a progress indicator until the project first loads, then its header and its
// milestones, tasks and content (two columns from 920 wide, the content on the right), or the
// load-error card. Pulling down syncs and loads again; changes made elsewhere show as they happen.
Rectangle {
    id: page

    required property ProjectDetailPageController controller

    readonly property ProjectDetailViewModel viewModel: controller.viewModel
    readonly property bool compact: AppLayout.isCompact(page.Window.width)

    function backToProjects() {
        Router.go(AppRoutes.projects)
    }

    objectName: "projectDetailPage"
    color: Theme.colors.background

    Connections {
        target: page.controller

        function onActionFinished(outcome) {
            if (!outcome.succeeded)
                Notices.show(outcome.failureText, true)
        }
    }

    AppBusyIndicator {
        objectName: "projectLoading"
        anchors.centerIn: parent
        running: visible
        visible: page.controller.body === ProjectDetailPageController.Loading
    }

    AppRefreshFlickable {
        id: scroller
        objectName: "projectScroller"
        anchors.fill: parent
        maxContentWidth: 1180
        sideMargin: page.compact ? 16 : 32
        topPadding: page.compact ? 12 : 32
        visible: page.controller.body !== ProjectDetailPageController.Loading
        onRefreshRequested: page.controller.pullToRefresh()

        Column {
            width: scroller.contentAreaWidth

            LoadErrorCard {
                objectName: "projectLoadError"
                width: scroller.contentAreaWidth
                visible: page.controller.body === ProjectDetailPageController.Failure
                onBackRequested: page.backToProjects()
                onRetryRequested: page.viewModel.reload()
            }

            Column {
                width: scroller.contentAreaWidth
                spacing: 16
                visible: page.controller.body === ProjectDetailPageController.Project

                ProjectHeaderCard {
                    width: parent.width
                    controller: page.controller
                    onBackRequested: page.backToProjects()
                }

                Grid {
                    id: sections

                    readonly property bool twoColumns: width >= 920
                    readonly property real leftWidth: twoColumns ? (width - columnSpacing) * 2 / 3 : width

                    width: parent.width
                    columns: twoColumns ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 16

                    Column {
                        width: sections.leftWidth
                        spacing: 16

                        MilestonesSection {
                            objectName: "milestonesSection"
                            width: parent.width
                            controller: page.controller
                            onCreateRequested: milestoneEditor.openFor(null)
                            onEditRequested: target => milestoneEditor.openFor(target)
                            onDeleteRequested: target => milestoneDeletion.ask(target.id, page.controller.deleteQuestion(target))
                        }

                        ProjectTaskSection {
                            objectName: "tasksSection"
                            width: parent.width
                            controller: page.controller
                            flickable: scroller
                            onCreateRequested: page.controller.createTask()
                            onEditRequested: taskId => page.controller.editTask(taskId)
                            onDeleteRequested: taskId => taskDeletion.ask(taskId)
                        }
                    }

                    ProjectContentSection {
                        objectName: "contentSection"
                        width: sections.twoColumns ? sections.width - sections.leftWidth - sections.columnSpacing
                                                   : sections.width
                        controller: page.controller
                    }
                }
            }
        }
    }

    TaskEditorDialog {
        host: page.controller.taskEditor
    }

    MilestoneEditorDialog {
        id: milestoneEditor
        onSaved: (milestoneId, draft) => page.controller.saveMilestone(milestoneId, draft)
    }

    DeleteConfirmation {
        id: milestoneDeletion
        objectName: "deleteMilestoneDialog"
        title: "删除里程碑？"
        onConfirmed: milestoneId => page.controller.deleteMilestone(milestoneId)
    }

    DeleteConfirmation {
        id: taskDeletion
        objectName: "deleteTaskDialog"
        title: "确定删除这个任务吗？"
        message: "删除后无法恢复。"
        onConfirmed: taskId => page.controller.deleteTask(taskId)
    }
}
