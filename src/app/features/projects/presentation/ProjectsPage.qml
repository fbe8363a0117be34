import QtQuick
import Corvadi

// The projects branch's root page: a header with the count and the create button, then the
// progress bar, the error card, the empty card or the grid of project cards. Below 720 a floating
// button takes the header button's place. Pulling down syncs and reloads.
Rectangle {
    id: page

    required property ProjectsPageController controller

    readonly property ProjectsViewModel viewModel: controller.viewModel
    readonly property bool compact: AppLayout.isCompact(page.Window.width)

    function showEditor(card) {
        editor.openFor(card ? card.project : null)
    }

    objectName: "projectsPage"
    color: Theme.colors.background

    Connections {
        target: page.controller

        function onActionFinished(outcome) {
            if (!outcome.succeeded)
                Notices.show(outcome.failureText, true)
        }
    }

    AppRefreshFlickable {
        id: scroller
        objectName: "projectsScroller"
        anchors.fill: parent
        sideMargin: page.compact ? 16 : 32
        topPadding: AppLayout.rootPageTopPadding(page.Window.width)
        onRefreshRequested: page.controller.pullToRefresh()

        Column {
            width: scroller.contentAreaWidth
            spacing: 24

            Item {
                width: parent.width
                height: Math.max(heading.implicitHeight, createButton.visible ? createButton.height : 0)

                CompactNavigationTitleInset {
                    width: parent.width - (createButton.visible ? createButton.width + 16 : 0)
                    height: heading.implicitHeight

                    Column {
                        id: heading
                        width: parent.width
                        spacing: 4

                        AppText {
                            width: parent.width
                            role: Theme.typography.headlineMedium
                            text: "项目"
                            elide: Text.ElideRight
                        }

                        AppText {
                            objectName: "projectsSummary"
                            width: parent.width
                            color: Theme.colors.textSecondary
                            text: page.controller.summary
                            elide: Text.ElideRight
                        }
                    }
                }

                AppButton {
                    id: createButton
                    objectName: "createProjectButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !page.compact
                    iconName: "add"
                    text: "新建项目"
                    enabled: !page.viewModel.isBusy
                    onClicked: page.showEditor(null)
                }
            }

            AppProgressBar {
                objectName: "projectsLoading"
                width: parent.width
                indeterminate: true
                visible: page.controller.body === ProjectsPageController.Loading
            }

            AppCard {
                objectName: "projectsErrorCard"
                width: parent.width
                visible: page.controller.body === ProjectsPageController.Failure

                Row {
                    width: parent.width
                    spacing: 12

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "error_outline"
                        color: Theme.colors.error
                    }

                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32 - retryButton.width - 24
                        text: "项目加载失败，请重试。"
                        wrapMode: Text.Wrap
                    }

                    AppButton {
                        id: retryButton
                        objectName: "projectsRetryButton"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: AppButton.Text
                        text: "重试"
                        onClicked: page.viewModel.reload()
                    }
                }
            }

            AppCard {
                objectName: "projectsEmptyCard"
                width: parent.width
                visible: page.controller.body === ProjectsPageController.Empty

                Column {
                    width: parent.width
                    spacing: 8
                    topPadding: 24
                    bottomPadding: 24

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "folder_open"
                        size: 40
                        color: Theme.colors.textTertiary
                    }

                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        role: Theme.typography.titleMedium
                        text: "还没有项目"
                    }

                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.colors.textSecondary
                        text: "创建第一个项目，把长期目标变成可见进度。"
                        wrapMode: Text.Wrap
                    }
                }
            }

            Flow {
                id: grid

                readonly property int columns: page.controller.columnCount(width)
                readonly property real cardWidth: (width - (columns - 1) * spacing) / columns

                objectName: "projectGrid"
                width: parent.width
                spacing: 16
                visible: page.controller.body === ProjectsPageController.Cards

                Repeater {
                    model: page.controller.cards

                    ProjectCardView {
                        required property var model
                        objectName: "projectCard"
                        width: grid.cardWidth
                        card: model.item
                        busy: page.viewModel.isBusy
                        onEditRequested: page.showEditor(card)
                        onDeleteRequested: deleteDialog.ask(card.id, page.controller.deleteQuestion(card.project))
                        onOpenRequested: Router.go(AppRoutes.projectDetail(card.id))
                    }
                }
            }
        }
    }

    ProjectEditorDialog {
        id: editor
        onSaved: (projectId, draft) => page.controller.saveProject(projectId, draft)
    }

    DeleteConfirmation {
        id: deleteDialog
        objectName: "deleteProjectDialog"
        title: "删除项目？"
        onConfirmed: projectId => page.controller.deleteProject(projectId)
    }

    AppIconButton {
        objectName: "createProjectFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: page.compact
        size: 56
        iconName: "add"
        toolTip: "新建项目"
        fillColor: Theme.colors.brand
        iconColor: Theme.colors.onBrand
        enabled: !page.viewModel.isBusy
        onClicked: page.showEditor(null)
    }
}
