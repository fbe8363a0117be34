import QtQuick
import QtQuick.Templates as T
import Corvadi

// The import preview as a full-window page over the page that opened it: the draft in full, to
// correct and then create (no item) or merge into the host's item. It opens and closes when the
// host says; the back arrow and Escape leave it without an outcome. The rules live in the host's
// preview model.
T.Popup {
    id: page

    required property ContentImportHost host
    readonly property ContentImportPreviewModel editor: host.preview
    readonly property bool merging: editor.merging

    objectName: "contentImportPreview"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    onAboutToShow: scroller.contentY = 0
    onClosed: host.leavePreview()

    Connections {
        target: page.host
        function onPreviewOpened() { page.open() }
        function onPreviewClosed() { page.close() }
    }

    T.Overlay.modal: Rectangle {
        color: Theme.colors.background
    }

    background: Rectangle {
        color: Theme.colors.background
    }

    contentItem: FocusScope {
        AppBar {
            id: bar
            width: parent.width
            title: page.editor.pageTitle
            backText: "返回"
            onBackRequested: page.close()

            AppButton {
                objectName: "regenerateButton"
                variant: AppButton.Outlined
                iconName: "refresh"
                text: page.editor.regenerateText
                busy: page.editor.regenerating
                enabled: page.editor.actionsEnabled
                visible: page.editor.canRegenerate
                onClicked: feedbackDialog.open()
            }

            AppButton {
                objectName: "confirmImport"
                text: page.editor.confirmText
                enabled: page.editor.actionsEnabled
                onClicked: page.editor.confirm()
            }
        }

        Flickable {
            id: scroller
            objectName: "importScroller"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: form.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: form

                x: (scroller.width - width) / 2
                y: Theme.spacing.lg
                width: Math.min(1080, scroller.width - 48)
                spacing: Theme.spacing.lg

                Column {
                    width: parent.width
                    spacing: Theme.spacing.xs

                    AppText {
                        width: parent.width
                        role: Theme.typography.titleLarge
                        text: page.editor.heading
                        wrapMode: Text.Wrap
                    }

                    AppText {
                        width: parent.width
                        color: Theme.colors.textSecondary
                        text: page.editor.explanation
                        wrapMode: Text.Wrap
                    }
                }

                AppSectionFrame {
                    objectName: "importHints"
                    width: parent.width
                    title: "解析提示"
                    visible: page.editor.hints.length > 0

                    Repeater {
                        model: page.editor.hints

                        AppText {
                            required property string modelData
                            width: parent ? parent.width : 0
                            color: Theme.colors.textSecondary
                            text: "• " + modelData
                            wrapMode: Text.Wrap
                        }
                    }
                }

                AppSectionFrame {
                    width: parent.width
                    title: "基础信息"

                    ImportFieldChoice { objectName: "titleChoice"; width: parent.width; field: page.editor.title }
                    AppTextField {
                        objectName: "importTitleField"
                        width: parent.width
                        label: "标题"
                        lengthLimit: 120
                        errorText: page.editor.titleError
                        text: page.editor.title.text
                        onTextChanged: page.editor.title.edit(text)
                    }

                    ImportFieldChoice { objectName: "subtitleChoice"; width: parent.width; field: page.editor.subtitle }
                    AppTextField {
                        objectName: "importSubtitleField"
                        width: parent.width
                        label: "副标题"
                        lengthLimit: 160
                        text: page.editor.subtitle.text
                        onTextChanged: page.editor.subtitle.edit(text)
                    }

                    ImportFieldChoice { objectName: "summaryChoice"; width: parent.width; field: page.editor.summary }
                    AppTextArea {
                        objectName: "importSummaryField"
                        width: parent.width
                        label: "简介"
                        minimumLines: 3
                        maximumLines: 5
                        text: page.editor.summary.text
                        onTextChanged: page.editor.summary.edit(text)
                    }

                    Grid {
                        id: pickers

                        readonly property real cellWidth: columns === 2 ? (width - columnSpacing) / 2 : width

                        width: parent.width
                        columns: page.width < 768 ? 1 : 2
                        columnSpacing: Theme.spacing.lg
                        rowSpacing: Theme.spacing.lg
                        visible: !page.merging

                        AppComboBox {
                            objectName: "importContentType"
                            width: pickers.cellWidth
                            label: "内容类型"
                            model: page.editor.contentTypeChoices
                            value: page.editor.contentType
                            onChosen: (type) => page.editor.chooseContentType(type)
                        }

                        AppComboBox {
                            objectName: "importStage"
                            width: pickers.cellWidth
                            label: "初始状态"
                            model: page.editor.stageChoices
                            value: page.editor.stage
                            onChosen: (stage) => page.editor.chooseStage(stage)
                        }
                    }
                }

                AppSectionFrame {
                    width: parent.width
                    title: "创作"

                    ImportFieldChoice { objectName: "hookChoice"; width: parent.width; field: page.editor.hook }
                    AppTextArea {
                        objectName: "importHookField"
                        width: parent.width
                        label: "Hook"
                        minimumLines: 3
                        maximumLines: 6
                        text: page.editor.hook.text
                        onTextChanged: page.editor.hook.edit(text)
                    }

                    ImportFieldChoice { objectName: "scriptChoice"; width: parent.width; field: page.editor.script }
                    AppTextArea {
                        objectName: "importScriptField"
                        width: parent.width
                        label: "完整口播稿"
                        minimumLines: 14
                        maximumLines: 0
                        text: page.editor.script.text
                        onTextChanged: page.editor.script.edit(text)
                    }

                    ImportFieldChoice { objectName: "visualPlanChoice"; width: parent.width; field: page.editor.visualPlan }
                    AppTextArea {
                        objectName: "importVisualPlanField"
                        width: parent.width
                        label: "画面方案"
                        minimumLines: 5
                        maximumLines: 0
                        text: page.editor.visualPlan.text
                        onTextChanged: page.editor.visualPlan.edit(text)
                    }
                }

                AppSectionFrame {
                    width: parent.width
                    title: "包装"

                    ImportFieldChoice { objectName: "coverTitleChoice"; width: parent.width; field: page.editor.coverTitle }
                    AppTextField {
                        objectName: "importCoverTitleField"
                        width: parent.width
                        label: "封面标题"
                        text: page.editor.coverTitle.text
                        onTextChanged: page.editor.coverTitle.edit(text)
                    }

                    ImportFieldChoice { objectName: "coverSubtitleChoice"; width: parent.width; field: page.editor.coverSubtitle }
                    AppTextField {
                        objectName: "importCoverSubtitleField"
                        width: parent.width
                        label: "封面副标题"
                        text: page.editor.coverSubtitle.text
                        onTextChanged: page.editor.coverSubtitle.edit(text)
                    }

                    ImportFieldChoice { objectName: "topicsChoice"; width: parent.width; field: page.editor.topics }
                    AppTextArea {
                        objectName: "importTopicsField"
                        width: parent.width
                        label: "关联话题"
                        placeholderText: "用逗号、空格或换行分隔"
                        minimumLines: 2
                        maximumLines: 4
                        text: page.editor.topics.text
                        onTextChanged: page.editor.topics.edit(text)
                    }

                    ImportFieldChoice { objectName: "notesChoice"; width: parent.width; field: page.editor.notes }
                    AppTextArea {
                        objectName: "importNotesField"
                        width: parent.width
                        label: "Notes"
                        minimumLines: 3
                        maximumLines: 6
                        text: page.editor.notes.text
                        onTextChanged: page.editor.notes.edit(text)
                    }
                }

                AppSectionFrame {
                    width: parent.width
                    title: "归属与平台"

                    AppText {
                        objectName: "mergeKeepsPlatforms"
                        width: parent.width
                        color: Theme.colors.textSecondary
                        text: "导入已有 Content 不会修改 Project 或平台发布集合。"
                        wrapMode: Text.Wrap
                        visible: page.merging
                    }

                    AppComboBox {
                        objectName: "importProject"
                        width: parent.width
                        label: "关联 Project"
                        model: page.editor.projectChoices
                        value: page.editor.projectSelection
                        visible: !page.merging
                        onChosen: (id) => page.editor.selectProject(id)
                    }

                    Flow {
                        width: parent.width
                        spacing: Theme.spacing.sm
                        visible: !page.merging

                        Repeater {
                            model: page.editor.platformChoices

                            AppChip {
                                required property var modelData
                                objectName: "importPlatform_" + modelData.value
                                text: modelData.label
                                checked: modelData.selected
                                onClicked: page.editor.togglePlatform(modelData.value)
                            }
                        }
                    }

                    AppButton {
                        objectName: "importRecordDate"
                        variant: AppButton.Outlined
                        iconName: "event"
                        text: page.editor.recordDateText
                        visible: !page.merging
                        onClicked: datePicker.openOn(page.editor.recordDatePickerStart)
                    }
                }

                Column {
                    id: rawSource

                    property bool expanded: false

                    width: parent.width
                    spacing: Theme.spacing.sm

                    AppButton {
                        objectName: "toggleRawSource"
                        variant: AppButton.Text
                        iconName: rawSource.expanded ? "expand_less" : "expand_more"
                        text: "查看原始粘贴稿件"
                        onClicked: rawSource.expanded = !rawSource.expanded
                    }

                    AppCard {
                        width: parent.width
                        visible: rawSource.expanded

                        TextEdit {
                            objectName: "rawSourceText"
                            width: parent.width
                            readOnly: true
                            selectByMouse: true
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            font: Theme.typography.bodyMedium.font
                            color: Theme.colors.textSecondary
                            selectionColor: Theme.colors.brandSoft
                            selectedTextColor: Theme.colors.textPrimary
                            text: page.editor.rawSourceText
                        }
                    }
                }
            }
        }

        // The page's own overlay: this item is in no window until the page first opens.
        AppDatePicker {
            id: datePicker
            parent: page.parent
            objectName: "importRecordDatePicker"
            minimumDate: "2020-01-01"
            maximumDate: "2100-01-01"
            onPicked: (date) => page.editor.pickRecordDate(date)
        }

        RegenerationFeedbackDialog {
            id: feedbackDialog
            parent: page.parent
            editor: page.editor
        }
    }
}
