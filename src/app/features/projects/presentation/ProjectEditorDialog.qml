import QtQuick
import Corvadi

// Creates or edits a project: name, description, status, the two dates and the tags. Opened by the
// projects page through its controller's ProjectEditorHost (`ProjectEditorDialog { host: ... }`):
// it opens when the host asks and tells the host how it closed. "保存" validates (messages under
// the field; the date order the host reports as a notice) and closes with the fields; "取消",
// Escape and a tap outside close it with nothing. What it shows and every rule live in the host's
// editor model.
AppDialog {
    id: dialog

    required host
    readonly property ProjectEditorModel editor: host.editor

    objectName: "projectEditor"
    title: editor.title
    contentColumnWidth: 520
    primaryText: "保存"

    onOpened: nameField.forceActiveFocus()
    onPrimaryTriggered: {
        if (dialog.editor.submit())
            accept()
    }
    AppTextField {
        id: nameField
        objectName: "projectNameField"
        width: parent.width
        label: "项目名称"
        lengthLimit: dialog.editor.nameLimit
        errorText: dialog.editor.nameError
        text: dialog.editor.name
        onTextEdited: dialog.editor.name = text
    }

    AppTextArea {
        objectName: "projectDescriptionField"
        width: parent.width
        label: "简短描述（可选）"
        maximumLines: 3
        lengthLimit: dialog.editor.descriptionLimit
        text: dialog.editor.description
        onTextChanged: dialog.editor.description = text
    }

    AppComboBox {
        objectName: "projectStatusField"
        width: parent.width
        label: "状态"
        model: dialog.editor.statusChoices
        value: dialog.editor.statusIndex
        onChosen: value => dialog.editor.statusIndex = value
    }

    AppText {
        width: parent.width
        color: Theme.colors.textSecondary
        text: "项目进度由 Milestone 与 Task 自动计算。"
        wrapMode: Text.Wrap
    }

    EditorDateButton {
        objectName: "projectStartDate"
        width: parent.width
        label: "开始日期"
        valueText: dialog.editor.startDateText
        hasValue: dialog.editor.hasStartDate
        pickerDate: dialog.editor.startPickerDate
        onPicked: date => dialog.editor.pickStartDate(date)
        onCleared: dialog.editor.clearStartDate()
    }

    EditorDateButton {
        objectName: "projectTargetDate"
        width: parent.width
        label: "目标日期"
        valueText: dialog.editor.targetDateText
        hasValue: dialog.editor.hasTargetDate
        pickerDate: dialog.editor.targetPickerDate
        onPicked: date => dialog.editor.pickTargetDate(date)
        onCleared: dialog.editor.clearTargetDate()
    }

    AppTextField {
        objectName: "projectTagsField"
        width: parent.width
        label: "标签（可选）"
        placeholderText: "用逗号分隔，例如：工作, 内容"
        lengthLimit: dialog.editor.tagsLimit
        text: dialog.editor.tagsText
        onTextEdited: dialog.editor.tagsText = text
    }
}
