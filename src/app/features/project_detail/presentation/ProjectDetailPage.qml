import QtQuick
import Corvadi

// One project's page: a loading bar until the project first loads, then its header and its
// milestones, tasks and content (two columns from 920 wide, the content on the right), or the
// failure card. The top bar's back arrow and Escape go back to the projects in every state.
// Pulling down, F5 and Ctrl+R sync and load again; changes made elsewhere show as they happen.
AppDetailPage {
    id: page

    objectName: "projectDetailPage"
    title: "项目控制中心"
    backText: "返回项目"
    maximumWidth: 1180
    spacing: Theme.spacing.lg
    scrollerObjectName: "projectScroller"
    failureText: "项目不存在，或不属于当前用户。"
    failureState.objectName: "projectLoadError"
    failureState.actionObjectName: "loadErrorRetryButton"
    loadingBar.objectName: "projectLoading"
    onBack: Router.go(AppRoutes.projects)

    AppActionNotices {
        target: page.controller
    }

    ProjectHeaderCard {
        width: parent.width
        controller: page.controller
    }

    Grid {
        id: sections

        readonly property bool twoColumns: width >= 920
        readonly property real leftWidth: twoColumns ? (width - columnSpacing) * 2 / 3 : width

        width: parent.width
        columns: twoColumns ? 2 : 1
        columnSpacing: Theme.spacing.lg
        rowSpacing: Theme.spacing.lg

        Column {
            width: sections.leftWidth
            spacing: Theme.spacing.lg

            MilestonesSection {
                objectName: "milestonesSection"
                width: parent.width
                controller: page.controller
            }

            ProjectTaskSection {
                objectName: "tasksSection"
                width: parent.width
                controller: page.controller
                flickable: page.scroller
            }
        }

        ProjectContentSection {
            objectName: "contentSection"
            width: sections.twoColumns ? sections.width - sections.leftWidth - sections.columnSpacing
                                       : sections.width
            controller: page.controller
        }
    }

    AppDialogLoader {
        host: page.controller.taskEditor
        sourceComponent: TaskEditorDialog {
            host: page.controller.taskEditor
        }
    }

    AppDialogLoader {
        host: page.controller.milestoneEditor
        sourceComponent: MilestoneEditorDialog {
            host: page.controller.milestoneEditor
        }
    }

    AppDialogLoader {
        host: page.controller.confirmation
        sourceComponent: AppConfirmDialog {
            objectName: "projectDeleteDialog"
            host: page.controller.confirmation
        }
    }
}
