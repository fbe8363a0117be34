import QtQuick
import Corvadi

// The content branch's root page, the pipeline board: a header with the count and the create menu,
// the stage filter chips, then the loading bar, the failure card, the empty card or the grid of
// content cards (only the rows in view exist). Below 720 the create menu floats. Pulling down, F5
// and Ctrl+R sync and reload.
AppRootPage {
    id: page

    readonly property ContentPageController board: controller
    readonly property int columns: AppLayout.cardGridColumns(contentAreaWidth)
    readonly property real cardWidth: (contentAreaWidth - (columns - 1) * Theme.spacing.lg) / columns
    readonly property int filter: board.filter

    // The rows change in place, which keeps the view's place; a new stage's cards start at the top.
    onFilterChanged: showTop()

    objectName: "contentPage"
    title: "Content Pipeline"
    subtitle: board.summary
    headingSpacing: Theme.spacing.xxxl
    spacing: Theme.spacing.xxl
    bottomPadding: compact ? 80 : Theme.spacing.lg
    failureText: "内容加载失败，请重试。"
    scrollerObjectName: "contentGrid"
    model: board.cardRows

    loadingBar.objectName: "contentLoading"
    failureState.objectName: "contentErrorCard"
    failureState.actionObjectName: "contentRetryButton"
    emptyState.objectName: "contentEmptyCard"
    emptyState.iconName: "video_library"
    emptyState.title: board.emptyTitle
    emptyState.message: "记录一个短视频想法，让它沿着 Pipeline 前进。"

    headerActions: ContentCreateMenu {
        objectName: "contentCreateHeader"
        enabled: !page.board.busy
        onAiRequested: Router.go(AppRoutes.aiCreation)
        onImportRequested: page.board.createFromScript()
        onBlankRequested: page.board.openBlankEditor()
    }

    floatingAction: Component {
        ContentCreateMenu {
            objectName: "contentCreateFab"
            floating: true
            enabled: !page.board.busy
            onAiRequested: Router.go(AppRoutes.aiCreation)
            onImportRequested: page.board.createFromScript()
            onBlankRequested: page.board.openBlankEditor()
        }
    }

    leading: Flickable {
        objectName: "contentStageFilters"
        width: parent.width
        height: chips.implicitHeight
        contentWidth: chips.implicitWidth
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips
            spacing: Theme.spacing.sm

            Repeater {
                model: page.board.filterChips

                AppChip {
                    id: filterChip
                    required property stageFilterChip item
                    objectName: "contentStageFilter"
                    checkable: false
                    checked: item.selected
                    text: item.label
                    leading: item.hasDot ? stageDot : null
                    onClicked: page.board.chooseFilter(item.stage)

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

    delegate: Item {
        id: row

        required property contentCardRow item
        required property int index
        readonly property var rowCards: item.cards

        width: ListView.view.width
        height: cards.implicitHeight + Theme.spacing.lg

        Row {
            id: cards
            x: (row.width - page.contentAreaWidth) / 2
            spacing: Theme.spacing.lg

            // By count, so a row given other cards keeps its card views and hands them the new ones.
            Repeater {
                model: row.rowCards.length

                ContentCardView {
                    required property int index
                    objectName: "contentCard"
                    width: page.cardWidth
                    card: row.rowCards[index]
                    busy: page.board.busy
                    onOpenRequested: Router.go(AppRoutes.contentDetail(card.id))
                    onMoveRequested: stage => page.board.moveToStage(card.id, stage)
                    onDeleteRequested: page.board.deleteContent(card.id)
                    // A card reached by Tab comes into view.
                    onActiveFocusChanged: {
                        if (activeFocus)
                            page.scroller.positionViewAtIndex(row.index, ListView.Contain)
                    }
                }
            }
        }
    }

    Binding {
        target: page.board
        property: "columns"
        value: page.columns
    }

    AppActionNotices {
        target: page.board
    }

    Connections {
        target: page.board

        function onContentCreated(contentId) {
            Router.go(AppRoutes.contentDetail(contentId))
        }
    }

    AppDialogLoader {
        host: page.board.contentEditor
        sourceComponent: ContentEditorDialog {
            host: page.board.contentEditor
        }
    }

    AppDialogLoader {
        host: page.board.confirmation
        sourceComponent: AppConfirmDialog {
            objectName: "deleteContentDialog"
            host: page.board.confirmation
        }
    }

    ContentImportFlow {
        host: page.board.contentImport
    }
}
