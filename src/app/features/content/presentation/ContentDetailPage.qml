import QtQuick
import Corvadi

// One content item's editor: a progress indicator until the item first loads, the load error, or
// the pinned bar over the scrolling form, with the main column beside the publishing column from
// 960 wide (3 to 2) and above it below. While the floating teleprompter is open a banner sits under
// the bar.
Rectangle {
    id: page

    required property ContentDetailPageController controller

    readonly property ContentDetailViewModel viewModel: controller.viewModel
    readonly property ContentDetailForm form: controller.form

    objectName: "contentDetailPage"
    color: Theme.colors.background

    Connections {
        target: page.controller

        function onNotice(message, problem) {
            Notices.show(message, problem)
        }

        function onActionFinished(outcome) {
            if (!outcome.succeeded && outcome.failureText.length > 0)
                Notices.show(outcome.failureText, true)
        }
    }

    AppBusyIndicator {
        objectName: "contentDetailLoading"
        anchors.centerIn: parent
        running: visible
        visible: page.controller.body === ContentDetailPageController.Loading
    }

    ContentDetailLoadError {
        objectName: "contentDetailLoadError"
        anchors.centerIn: parent
        visible: page.controller.body === ContentDetailPageController.Failure
        onRetryRequested: page.viewModel.reload()
    }

    Item {
        anchors.fill: parent
        visible: page.controller.body === ContentDetailPageController.Content

        ContentDetailTopBar {
            id: topBar
            width: parent.width
            controller: page.controller
            title: page.form.title
            onBackRequested: Router.pop()
        }

        TeleprompterWindowBanner {
            id: banner
            objectName: "teleprompterWindowBanner"
            anchors.top: topBar.bottom
            width: parent.width
            controller: page.controller
            visible: page.controller.teleprompterWindow.isOpen
        }

        Flickable {
            id: scroller
            objectName: "contentDetailScroller"

            readonly property real sideMargin: width < 720 ? 16 : 32
            readonly property real contentAreaWidth: Math.min(1240, width - 2 * sideMargin)

            anchors.top: banner.visible ? banner.bottom : topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            contentWidth: width
            contentHeight: columns.height + 24 + 48
            boundsBehavior: Flickable.StopAtBounds

            Grid {
                id: columns

                readonly property bool sideBySide: scroller.contentAreaWidth >= 960
                readonly property real mainWidth: sideBySide ? (width - columnSpacing) * 3 / 5 : width

                x: (scroller.width - width) / 2
                y: 24
                width: scroller.contentAreaWidth
                columns: sideBySide ? 2 : 1
                columnSpacing: 32
                rowSpacing: 32

                Column {
                    width: columns.mainWidth
                    spacing: 32

                    ContentBasicsSection {
                        objectName: "contentBasicsSection"
                        width: parent.width
                        form: page.form
                    }

                    ContentAssetSection {
                        objectName: "productionTasksSection"
                        width: parent.width
                        iconName: "checklist"
                        title: "制作任务"
                        description: page.controller.taskWorkflow.description

                        ContentTaskSection {
                            width: parent.width
                            workflow: page.controller.taskWorkflow
                        }
                    }

                    ContentWritingSection {
                        objectName: "contentWritingSection"
                        width: parent.width
                        form: page.form
                    }

                    ContentAssetSection {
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

                    ContentAssetSection {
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
                    width: columns.sideBySide ? columns.width - columns.mainWidth - columns.columnSpacing
                                              : columns.width
                    spacing: 32

                    ContentSourceSection {
                        objectName: "contentSourceSection"
                        width: parent.width
                        source: page.controller.source
                        visible: page.controller.hasSource
                    }

                    ContentAssetSection {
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
        }
    }

    ContentImportFlow {
        host: page.controller.contentImport
    }
}
