import QtQuick
import Corvadi

// Creates or edits a material entry. Opened by the inbox pages through their controller's
// InboxEditorHost (`InboxEditorDialog { host: ... }`). The four discussion fields show only for a
// discussion summary; their texts stay while hidden. "保存" checks the title and summary (a notice
// of four seconds when one is blank) and closes with the result; "取消", Escape and a tap outside close it with
// nothing. Every rule lives in the host's editor model.
AppDialog {
    id: dialog

    required host
    readonly property InboxEditorModel editor: host.editor

    objectName: "inboxEditor"
    title: editor.title
    contentColumnWidth: 620
    primaryText: "保存"

    onOpened: typeField.forceActiveFocus()
    onPrimaryTriggered: {
        if (dialog.editor.submit())
            accept()
    }

    Connections {
        target: dialog.host
        // Up for four seconds: the dialog stays open and the user reads it over the form.
        function onRefused(reason) { Notices.showFor(reason, 4000) }
    }

    // Fields 12 apart, closer than the dialog's own column.
    Column {
        width: parent.width
        spacing: Theme.spacing.md

        AppComboBox {
            id: typeField
            objectName: "inboxTypeField"
            width: parent.width
            label: "类型"
            model: dialog.editor.typeChoices
            value: dialog.editor.typeIndex
            onChosen: value => dialog.editor.typeIndex = value
        }

        AppTextField {
            objectName: "inboxTitleField"
            width: parent.width
            label: "标题"
            text: dialog.editor.itemTitle
            onTextEdited: dialog.editor.itemTitle = text
        }

        InboxEditorArea {
            objectName: "inboxSummaryField"
            label: "摘要"
            lines: 3
            text: dialog.editor.summary
            onTextChanged: dialog.editor.summary = text
        }

        InboxEditorArea {
            objectName: "inboxDiscussionField"
            visible: dialog.editor.showsDiscussion
            label: "讨论过程"
            lines: 4
            text: dialog.editor.discussionProcess
            onTextChanged: dialog.editor.discussionProcess = text
        }

        InboxEditorArea {
            objectName: "inboxConclusionField"
            visible: dialog.editor.showsDiscussion
            label: "最终结论"
            lines: 3
            text: dialog.editor.conclusion
            onTextChanged: dialog.editor.conclusion = text
        }

        InboxEditorArea {
            objectName: "inboxQuestionsField"
            visible: dialog.editor.showsDiscussion
            label: "未决问题"
            lines: 3
            text: dialog.editor.openQuestions
            onTextChanged: dialog.editor.openQuestions = text
        }

        InboxEditorArea {
            objectName: "inboxNextStepsField"
            visible: dialog.editor.showsDiscussion
            label: "下一步"
            lines: 3
            text: dialog.editor.nextSteps
            onTextChanged: dialog.editor.nextSteps = text
        }

        AppTextField {
            objectName: "inboxSourceField"
            width: parent.width
            label: "来源"
            text: dialog.editor.sourceLabel
            onTextEdited: dialog.editor.sourceLabel = text
        }

        AppTextField {
            objectName: "inboxUrlField"
            width: parent.width
            label: "来源链接"
            text: dialog.editor.sourceUrl
            onTextEdited: dialog.editor.sourceUrl = text
        }

        AppTextField {
            objectName: "inboxTagsField"
            width: parent.width
            label: "标签（用逗号、空格或顿号分隔）"
            text: dialog.editor.tagsText
            onTextEdited: dialog.editor.tagsText = text
        }
    }
}
