import QtQuick
import Corvadi

// The content branch's root page, the pipeline board: a header with the count and the create menu,
// the stage filter chips, then the progress bar, the error card, the empty card or the grid of
// content cards. Below 720 the create menu floats. Pulling down syncs and reloads.
Rectangle {
    id: page

    required property ContentPageController controller

    readonly property ContentViewModel viewModel: controller.viewModel
    readonly property bool compact: AppLayout.isCompact(page.Window.width)

    objectName: "contentPage"
    color: Theme.colors.background

    Connections {
        target: page.controller

        function onActionFinished(outcome) {
            if (!outcome.succeeded)
                Notices.show(outcome.failureText, true)
        }

        function onEditorReady() {
            editorDialog.openEditor()
        }

        function onContentCreated(contentId) {
            Router.go(AppRoutes.contentDetail(contentId))
        }
    }

    AppPullToRefresh {
        objectName: "contentPullToRefresh"
        anchors.horizontalCenter: parent.horizontalCenter
        z: 1
        flickable: grid
        onRefreshRequested: page.controller.refresh()
    }

    // One list view holds the header and the rows of cards, so only the rows in view exist however
    // many items there are.
    ListView {
        id: grid

        readonly property real sideMargin: page.compact ? 16 : 32
        readonly property real contentAreaWidth: Math.max(0, Math.min(1120, width - 2 * sideMargin))
        readonly property int columns: AppLayout.cardGridColumns(contentAreaWidth)
        readonly property real cardWidth: (contentAreaWidth - (columns - 1) * 16) / columns

        objectName: "contentGrid"
        width: parent.width
        height: parent.height
        model: page.controller.body === ContentPageController.Cards ? page.controller.cardRows : null
        // Pulling down refreshes also when the content is shorter than the view.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Binding {
            target: page.controller
            property: "columns"
            value: grid.columns
        }

        header: Item {
            width: grid.width
            height: top.y + top.height

            Column {
                id: top
                x: (parent.width - width) / 2
                y: AppLayout.rootPageTopPadding(page.Window.width)
                width: grid.contentAreaWidth

                Item {
                    width: parent.width
                    height: Math.max(heading.implicitHeight, headerMenu.visible ? headerMenu.height : 0)

                    CompactNavigationTitleInset {
                        width: parent.width - (headerMenu.visible ? headerMenu.width + 16 : 0)
                        height: heading.implicitHeight

                        Column {
                            id: heading
                            width: parent.width
                            spacing: 4

                            AppText {
                                width: parent.width
                                role: Theme.typography.headlineMedium
                                text: "Content Pipeline"
                                elide: Text.ElideRight
                            }

                            AppText {
                                objectName: "contentSummary"
                                width: parent.width
                                color: Theme.colors.textSecondary
                                text: page.controller.summary
                                elide: Text.ElideRight
                            }
                        }
                    }

                    ContentCreateMenu {
                        id: headerMenu
                        objectName: "contentCreateHeader"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !page.compact
                        enabled: !page.viewModel.isBusy
                        onAiRequested: Router.go(AppRoutes.aiCreation)
                        onImportRequested: page.controller.createFromScript()
                        onBlankRequested: page.controller.openBlankEditor()
                    }
                }

                Item {
                    width: 1
                    height: 32
                }

                Flickable {
                    objectName: "contentStageFilters"
                    width: parent.width
                    height: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    interactive: contentWidth > width
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: chips
                        spacing: 8

                        Repeater {
                            model: page.controller.filterChips

                            AppChip {
                                id: filterChip
                                required property stageFilterChip item
                                objectName: "contentStageFilter"
                                checkable: false
                                checked: item.selected
                                text: item.label
                                leading: item.hasDot ? stageDot : null
                                onClicked: page.controller.chooseFilter(item.stage)

                                Component {
                                    id: stageDot
                                    StageDot {
                                        tone: filterChip.item.tone
                                    }
                                }
                            }
                        }
                    }
                }

                Item {
                    width: 1
                    height: 24
                }

                AppProgressBar {
                    objectName: "contentLoading"
                    width: parent.width
                    indeterminate: true
                    visible: page.controller.body === ContentPageController.Loading
                }

                AppCard {
                    objectName: "contentErrorCard"
                    width: parent.width
                    visible: page.controller.body === ContentPageController.Failure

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
                            text: "内容加载失败，请重试。"
                            wrapMode: Text.Wrap
                        }

                        AppButton {
                            id: retryButton
                            objectName: "contentRetryButton"
                            anchors.verticalCenter: parent.verticalCenter
                            variant: AppButton.Text
                            text: "重试"
                            onClicked: page.controller.refresh()
                        }
                    }
                }

                AppCard {
                    objectName: "contentEmptyCard"
                    width: parent.width
                    visible: page.controller.body === ContentPageController.Empty

                    Column {
                        width: parent.width
                        spacing: 8
                        topPadding: 24
                        bottomPadding: 24

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "video_library"
                            size: 38
                            color: Theme.colors.textTertiary
                        }

                        AppText {
                            objectName: "contentEmptyTitle"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            role: Theme.typography.titleMedium
                            text: page.controller.emptyTitle
                        }

                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            color: Theme.colors.textSecondary
                            text: "记录一个短视频想法，让它沿着 Pipeline 前进。"
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        delegate: Item {
            required property contentCardRow item

            width: grid.width
            height: cards.implicitHeight + 16

            Row {
                id: cards
                x: (parent.width - grid.contentAreaWidth) / 2
                spacing: 16

                Repeater {
                    model: item.cards

                    ContentCardView {
                        required property var modelData
                        objectName: "contentCard"
                        width: grid.cardWidth
                        card: modelData
                        busy: page.viewModel.isBusy
                        onOpenRequested: Router.go(AppRoutes.contentDetail(card.id))
                        onMoveRequested: stage => page.controller.moveToStage(card.id, stage)
                        onDeleteRequested: deleteDialog.ask(card.id, page.controller.deleteQuestion(card.id))
                    }
                }
            }
        }

        footer: Item {
            width: grid.width
            height: page.compact ? 80 : 16
        }
    }

    ContentEditorDialog {
        id: editorDialog
        editor: page.controller.editor
        onSaved: draft => page.controller.createContent(draft)
    }

    DeleteConfirmation {
        id: deleteDialog
        objectName: "deleteContentDialog"
        title: "删除内容？"
        onConfirmed: contentId => page.controller.deleteContent(contentId)
    }

    ContentCreateMenu {
        objectName: "contentCreateFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        floating: true
        visible: page.compact
        enabled: !page.viewModel.isBusy
        onAiRequested: Router.go(AppRoutes.aiCreation)
        onImportRequested: page.controller.createFromScript()
        onBlankRequested: page.controller.openBlankEditor()
    }

    ContentImportFlow {
        host: page.controller.contentImport
    }
}
