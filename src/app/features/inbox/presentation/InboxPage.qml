import QtQuick
import Corvadi

// The material library, the root page of the 素材库 branch: the title over its line, "新建" at the
// right (a floating button below 720), the search field and the seven filter chips in every state,
// then the loading bar, the failure text or the cards of the visible items, 16 apart, or the empty
// text. A card opens its entry's detail page. Pulling down, F5 and Ctrl+R sync and reload.
AppRootPage {
    id: page

    objectName: "inboxPage"
    title: "素材库"
    subtitle: "保存还没有成熟为正式内容的灵感、讨论与参考。"
    subtitleColor: Theme.colors.textTertiary
    scrollerObjectName: "inboxScroller"
    spacing: Theme.spacing.lg
    failureText: "素材库加载失败，请稍后重试。"
    loadingBar.objectName: "inboxLoading"
    failureState.objectName: "inboxErrorCard"
    failureState.titleColor: Theme.colors.error

    headerActions: AppButton {
        objectName: "createInboxButton"
        iconName: "add"
        text: "新建"
        enabled: page.controller.canCreate
        onClicked: page.controller.create()
    }

    floatingAction: Component {
        AppFloatingButton {
            objectName: "createInboxFab"
            iconName: "add"
            toolTip: "新建素材"
            enabled: page.controller.canCreate
            onClicked: page.controller.create()
        }
    }

    leading: Column {
        width: parent.width
        spacing: Theme.spacing.lg

        AppTextField {
            objectName: "inboxSearchField"
            width: parent.width
            iconName: "search"
            placeholderText: "搜索标题、摘要、来源或标签"
            text: page.controller.searchText
            onTextEdited: page.controller.searchText = text
        }

        Flow {
            objectName: "inboxFilters"
            width: parent.width
            spacing: Theme.spacing.sm

            Repeater {
                model: page.controller.filterChoices

                AppChip {
                    required property var modelData
                    objectName: "inboxFilter" + modelData.value
                    checkable: false
                    text: modelData.label
                    checked: page.controller.filterIndex === modelData.value
                    onClicked: page.controller.filterIndex = modelData.value
                }
            }
        }
    }

    model: controller.cards
    delegate: InboxCardView {
        x: (ListView.view.width - width) / 2
        width: page.contentAreaWidth
        onOpenRequested: page.controller.open(card.id)
    }

    // In the content, not the page's empty state, so that the search field keeps the focus while
    // a query narrows the list to nothing.
    Column {
        objectName: "inboxEmptyCard"
        width: page.contentAreaWidth
        topPadding: Theme.spacing.xxxl
        spacing: Theme.spacing.md
        visible: page.controller.showsNoMatch

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "inbox"
            size: 48
            color: Theme.colors.textTertiary
        }
        AppText {
            objectName: "inboxEmptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "这里还没有符合条件的条目"
        }
    }

    data: [
        AppActionNotices {
            target: page.controller
        },
        AppDialogLoader {
            host: page.controller.inboxEditor
            sourceComponent: InboxEditorDialog {
                host: page.controller.inboxEditor
            }
        }
    ]
}
