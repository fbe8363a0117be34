import QtQuick
import Corvadi

// Creates or edits a project: name, description, status, the two dates and the tags. "保存"
// validates (messages under the field, the date order as a notice) and closes with the draft in
// `saved`; "取消", Escape and a tap outside close it with nothing.
AppDialog {
    id: dialog

    // The edited project's id; empty while creating.
    property string projectId

    signal saved(string projectId, projectDraft draft)

    function openFor(project) {
        if (project) {
            projectId = project.id
            editor.beginEdit(project)
        } else {
            projectId = ""
            editor.beginCreate()
        }
        open()
        nameField.forceActiveFocus()
    }

    objectName: "projectEditor"
    title: editor.title
    contentColumnWidth: 520
    primaryText: "保存"
    onPrimaryTriggered: editor.submit()

    ProjectEditorModel {
        id: editor
        onAccepted: draft => {
            dialog.accept()
            dialog.saved(dialog.projectId, draft)
        }
        onNoticeRequested: message => Notices.show(message, true)
    }

    AppTextField {
        id: nameField
        objectName: "projectNameField"
        width: parent.width
        label: "项目名称"
        lengthLimit: editor.nameLimit
        errorText: editor.nameError
        text: editor.name
        onTextEdited: editor.name = text
    }

    AppTextArea {
        objectName: "projectDescriptionField"
        width: parent.width
        label: "简短描述（可选）"
        maximumLines: 3
        lengthLimit: editor.descriptionLimit
        text: editor.description
        onTextChanged: editor.description = text
    }

    AppComboBox {
        objectName: "projectStatusField"
        width: parent.width
        label: "状态"
        model: editor.statusLabels.map((text, index) => ({ label: text, value: index }))
        value: editor.statusIndex
        onChosen: value => editor.statusIndex = value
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
        valueText: editor.startDateText
        hasValue: editor.hasStartDate
        pickerDate: editor.startPickerDate
        onPicked: date => editor.pickStartDate(date)
        onCleared: editor.clearStartDate()
    }

    EditorDateButton {
        objectName: "projectTargetDate"
        width: parent.width
        label: "目标日期"
        valueText: editor.targetDateText
        hasValue: editor.hasTargetDate
        pickerDate: editor.targetPickerDate
        onPicked: date => editor.pickTargetDate(date)
        onCleared: editor.clearTargetDate()
    }

    AppTextField {
        objectName: "projectTagsField"
        width: parent.width
        label: "标签（可选）"
        placeholderText: "用逗号分隔，例如：工作, 内容"
        lengthLimit: editor.tagsLimit
        text: editor.tagsText
        onTextEdited: editor.tagsText = text
    }
}
