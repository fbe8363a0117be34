import QtQuick
import Corvadi

// The projects branch's root page: the title over the count, the create button at its right (a
// floating button below 720), then the loading bar, the failure card, the empty card or the grid
// of project cards, 3, 2 or 1 to a row by the grid's width. Pulling down, F5 and Ctrl+R sync and
// reload.
AppRootPage {
    id: page

    objectName: "projectsPage"
    title: "项目"
    subtitle: controller.summary
    scrollerObjectName: "projectsScroller"
    failureText: "项目加载失败，请重试。"
    loadingBar.objectName: "projectsLoading"
    failureState.objectName: "projectsErrorCard"
    failureState.actionObjectName: "projectsRetryButton"
    emptyState.objectName: "projectsEmptyCard"
    emptyState.iconName: "folder_open"
    emptyState.title: "还没有项目"
    emptyState.message: "创建第一个项目，把长期目标变成可见进度。"

    headerActions: AppButton {
        objectName: "createProjectButton"
        iconName: "add"
        text: "新建项目"
        enabled: !page.controller.busy
        onClicked: page.controller.createProject()
    }

    // On the page itself, not in the content, which shows only beside cards: the create button
    // opens the editor in every state.
    data: [
        AppActionNotices {
            target: page.controller
        },
        AppDialogLoader {
            host: page.controller.projectEditor
            sourceComponent: ProjectEditorDialog {
                host: page.controller.projectEditor
            }
        },
        AppDialogLoader {
            host: page.controller.confirmation
            sourceComponent: AppConfirmDialog {
                objectName: "deleteProjectDialog"
                host: page.controller.confirmation
            }
        }
    ]

    floatingAction: Component {
        AppFloatingButton {
            objectName: "createProjectFab"
            iconName: "add"
            toolTip: "新建项目"
            enabled: !page.controller.busy
            onClicked: page.controller.createProject()
        }
    }

    Flow {
        id: grid

        readonly property int columns: page.controller.columnCount(width)
        readonly property real cardWidth: (width - (columns - 1) * spacing) / columns

        objectName: "projectGrid"
        width: parent.width
        spacing: Theme.spacing.lg

        Repeater {
            model: page.controller.cards

            ProjectCardView {
                required property var model
                objectName: "projectCard"
                width: grid.cardWidth
                card: model.item
                busy: page.controller.busy
                onEditRequested: page.controller.editProject(card.id)
                onDeleteRequested: page.controller.deleteProject(card.id)
                onOpenRequested: Router.go(AppRoutes.projectDetail(card.id))
            }
        }
    }

}
