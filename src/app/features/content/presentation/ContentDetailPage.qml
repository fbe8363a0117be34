import QtQuick
import Corvadi

// One content item's editor, pushed over the content board. The bar with the way back stays in
// every state, failure included; with the form it shows the title as typed (or "内容资产") and
// recording, importing and saving. Below it: the loading bar until the item first loads, the
// failure card, or the form, with the main column beside the publishing column from 960 wide
// (3 to 2) and above it below. While the floating teleprompter is open a banner stays under the
// bar. The form is being edited, so the page does not refresh by pulling or F5; the failure
// card's retry does.
AppDetailPage {
    id: page

    readonly property ContentDetailViewModel viewModel: controller.viewModel
    readonly property ContentDetailForm form: controller.form
    readonly property bool showsForm: controller.state === PageController.Content

    objectName: "contentDetailPage"
    title: showsForm && form.title.trim().length > 0 ? form.title : "内容资产"
    backText: "返回内容列表"
    maximumWidth: 1240
    refreshable: false
    failureText: "内容资产加载失败。"
    titleItem.objectName: "contentDetailTitle"
    loadingBar.objectName: "contentDetailLoading"
    failureState.objectName: "contentDetailLoadError"
    failureState.actionObjectName: "contentDetailRetry"
    scrollerObjectName: "contentDetailScroller"
    onBack: Router.pop()

    actions: [
        AppButton {
            objectName: "start-recording-mode"
            variant: AppButton.Text
            iconName: "videocam"
            text: "去拍摄"
            enabled: !page.controller.busy
            visible: page.showsForm
            onClicked: page.controller.startRecording()
        },
        AppButton {
            objectName: "import-script-into-content"
            variant: AppButton.Text
            iconName: "content_paste"
            text: "导入稿件"
            enabled: !page.controller.busy
            visible: page.showsForm
            onClicked: page.controller.importScript()
        },
        AppButton {
            objectName: "contentSaveButton"
            iconName: page.viewModel.isSaving ? "" : "save"
            busy: page.viewModel.isSaving
            text: page.viewModel.isSaving ? "保存中" : "保存"
            enabled: !page.controller.busy
            visible: page.showsForm
            onClicked: page.controller.save()
        }
    ]

    pinned: TeleprompterWindowBanner {
        objectName: "teleprompterWindowBanner"
        width: parent.width
        controller: page.controller
        visible: page.controller.teleprompterWindow.isOpen
    }

    AppActionNotices {
        target: page.controller
    }

    Grid {
        id: columns

        readonly property bool sideBySide: width >= 960
        readonly property real mainWidth: sideBySide ? (width - columnSpacing) * 3 / 5 : width

        width: page.contentAreaWidth
        columns: sideBySide ? 2 : 1
        columnSpacing: Theme.spacing.xxxl
        rowSpacing: Theme.spacing.xxxl

        Column {
            width: columns.mainWidth
            spacing: Theme.spacing.xxxl

            ContentBasicsSection {
                objectName: "contentBasicsSection"
                width: parent.width
                form: page.form
            }

            AppSectionFrame {
                objectName: "productionTasksSection"
                width: parent.width
                iconName: "checklist"
                title: "制作任务"
                description: page.controller.taskWorkflow.description

                ContentTaskSection {
                    width: parent.width
                    workflow: page.controller.taskWorkflow
                    busy: page.controller.busy
                }
            }

            ContentWritingSection {
                objectName: "contentWritingSection"
                width: parent.width
                form: page.form
            }

            AppSectionFrame {
                objectName: "contentPackagingSection"
                width: parent.width
                iconName: "web_asset"
                title: "包装"
                description: "统一管理封面文案。"

                ContentResponsiveFields {
                    width: parent.width

                    AppTextField {
                        objectName: "contentCoverTitleField"
                        width: parent.fieldWidth
                        label: "封面标题"
                        text: page.form.coverTitle
                        onTextChanged: page.form.coverTitle = text
                    }

                    AppTextField {
                        objectName: "contentCoverSubtitleField"
                        width: parent.fieldWidth
                        label: "封面副标题"
                        text: page.form.coverSubtitle
                        onTextChanged: page.form.coverSubtitle = text
                    }
                }
            }

            AppSectionFrame {
                objectName: "contentNotesSection"
                width: parent.width
                iconName: "sticky_note_2"
                title: "Notes"
                description: "记录只供自己参考的补充信息。"

                AppTextArea {
                    objectName: "contentNotesField"
                    width: parent.width
                    placeholderText: "道具、补拍、发布注意事项……"
                    minimumLines: 5
                    maximumLines: 0
                    text: page.form.notes
                    onTextChanged: page.form.notes = text
                }
            }
        }

        Column {
            width: columns.sideBySide ? columns.width - columns.mainWidth - columns.columnSpacing : columns.width
            spacing: Theme.spacing.xxxl

            ContentSourceSection {
                objectName: "contentSourceSection"
                width: parent.width
                source: page.controller.source
                visible: page.controller.hasSource
            }

            AppSectionFrame {
                objectName: "contentPublishingSection"
                width: parent.width
                iconName: "rocket_launch"
                title: "发布"
                description: "每个平台独立管理状态、时间和原始链接。"

                PlatformPublicationEditors {
                    width: parent.width
                    editors: page.controller.publications
                }
            }
        }
    }

    AppDialogLoader {
        host: page.controller.confirmation
        sourceComponent: AppConfirmDialog {
            host: page.controller.confirmation
        }
    }

    ContentImportFlow {
        host: page.controller.contentImport
    }
}
