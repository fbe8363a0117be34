import QtQuick
import Corvadi

// One material entry in full, pushed over the library. From 600 wide the bar carries "编辑",
// "归档" and "删除" as text buttons; narrower, a "更多操作" menu offers them and the title moves
// below the bar. Then the chips, the summary, the optional sections, the conflict panel when the
// item is in conflict, and the main button (开始创作, or 查看 Content once converted; disabled while
// archived). An id that is not loaded shows only "条目不存在或已删除", centred (the bar keeps its back
// arrow).
AppDetailPage {
    id: page

    readonly property bool wide: width >= 600

    objectName: "inboxDetailPage"
    title: wide ? controller.title : ""
    backText: "返回素材库"
    maximumWidth: 960
    scrollerObjectName: "inbox-detail-surface"
    emptyState.objectName: "inboxDetailMissing"
    emptyState.title: "条目不存在或已删除"
    // A bare text in the middle of the page, not a card.
    emptyState.background: null
    emptyState.topPadding: Math.max(0, (scroller.height - emptyState.implicitContentHeight) / 2 - topPadding)
    titleItem.objectName: "inboxDetailTitle"
    titleItem.role: Theme.typography.headlineMedium
    // A long title wraps in the bar rather than lose its end.
    titleItem.wrapMode: Text.Wrap
    onBack: controller.back()

    actions: [
        AppButton {
            objectName: "inboxEditButton"
            variant: AppButton.Text
            iconName: "edit"
            text: "编辑"
            visible: page.wide && page.controller.state === PageController.Content
            enabled: !page.controller.busy
            onClicked: page.controller.edit()
        },
        AppButton {
            objectName: "inboxArchiveButton"
            variant: AppButton.Text
            iconName: "archive"
            text: "归档"
            visible: page.wide && page.controller.state === PageController.Content
            enabled: !page.controller.busy
            onClicked: page.controller.archive()
        },
        AppButton {
            objectName: "inboxDeleteButton"
            variant: AppButton.Text
            iconName: "delete"
            text: "删除"
            visible: page.wide && page.controller.state === PageController.Content
            enabled: !page.controller.busy
            onClicked: page.controller.remove()
        },
        AppIconButton {
            id: menuButton
            objectName: "inboxDetailMenuButton"
            iconName: "more_vert"
            toolTip: "更多操作"
            visible: !page.wide && page.controller.state === PageController.Content
            enabled: !page.controller.busy
            onClicked: menu.open()

            AppLazyMenu {
                id: menu

                sourceComponent: AppMenu {
                    objectName: "inboxDetailMenu"
                    y: menuButton.height

                    AppMenuItem {
                        objectName: "inboxMenuEdit"
                        iconName: "edit"
                        text: "编辑"
                        onTriggered: page.controller.edit()
                    }
                    AppMenuItem {
                        objectName: "inboxMenuArchive"
                        iconName: "archive"
                        text: "归档"
                        onTriggered: page.controller.archive()
                    }
                    AppMenuItem {
                        objectName: "inboxMenuDelete"
                        iconName: "delete"
                        text: "删除"
                        onTriggered: page.controller.remove()
                    }
                }
            }
        }
    ]

    data: [
        AppActionNotices {
            target: page.controller
        },
        AppDialogLoader {
            host: page.controller.inboxEditor
            sourceComponent: InboxEditorDialog {
                host: page.controller.inboxEditor
            }
        },
        AppDialogLoader {
            host: page.controller.confirmation
            sourceComponent: AppConfirmDialog {
                objectName: "deleteInboxItemDialog"
                host: page.controller.confirmation
            }
        }
    ]

    Column {
        width: page.contentAreaWidth
        spacing: Theme.spacing.xxl

        AppText {
            objectName: "inboxDetailCompactTitle"
            visible: !page.wide
            width: parent.width
            role: Theme.typography.headlineMedium
            text: page.controller.title
            wrapMode: Text.Wrap
        }

        Flow {
            objectName: "inboxDetailChips"
            width: parent.width
            spacing: Theme.spacing.sm

            Repeater {
                model: page.controller.chips

                AppChip {
                    required property string modelData
                    checkable: false
                    focusPolicy: Qt.NoFocus
                    text: modelData
                }
            }
        }

        InboxDetailSection {
            objectName: "inboxSummarySection"
            heading: "摘要"
            text: page.controller.summary
        }

        Repeater {
            model: page.controller.sections

            InboxDetailSection {
                required property var modelData
                objectName: "inboxDetailSection"
                heading: modelData.heading
                text: modelData.text
            }
        }

        // 32 below the sections, where the column's spacing gives 24.
        Item {
            width: parent.width
            height: conflictPanel.height + Theme.spacing.xxxl - Theme.spacing.xxl
            visible: page.controller.inConflict

            InboxConflictPanel {
                id: conflictPanel
                objectName: "inboxConflictPanel"
                anchors.bottom: parent.bottom
                width: parent.width
                controller: page.controller
            }
        }

        AppButton {
            objectName: "inboxMainButton"
            iconName: page.controller.mainIcon
            text: page.controller.mainText
            enabled: page.controller.mainEnabled
            onClicked: page.controller.startCreating()
        }
    }
}
