import QtQuick
import Corvadi

// Creates or edits a milestone of the shown project: title, description, status and target date.
// Opened by the page's controller through its MilestoneEditorHost
// (`MilestoneEditorDialog { host: controller.milestoneEditor }`). "保存" validates (the message
// under the title) and closes with the editor's draft; "取消", Escape and a tap outside close it
// with nothing.
AppDialog {
    id: dialog

    required host
    readonly property MilestoneEditorModel editor: host.editor

    objectName: "milestoneEditor"
    title: editor.dialogTitle
    contentColumnWidth: 500
    primaryText: "保存"

    onOpened: titleField.forceActiveFocus()
    onPrimaryTriggered: {
        if (editor.submit())
            accept()
    }
    AppTextField {
        id: titleField
        objectName: "milestoneTitleField"
        width: parent.width
        label: "里程碑名称"
        lengthLimit: dialog.editor.titleLimit
        errorText: dialog.editor.titleError
        text: dialog.editor.title
        onTextEdited: dialog.editor.title = text
    }

    AppTextArea {
        objectName: "milestoneDescriptionField"
        width: parent.width
        label: "简短描述（可选）"
        maximumLines: 3
        lengthLimit: dialog.editor.descriptionLimit
        text: dialog.editor.description
        onTextChanged: dialog.editor.description = text
    }

    AppComboBox {
        objectName: "milestoneStatusField"
        width: parent.width
        label: "状态"
        model: dialog.editor.statusChoices
        value: dialog.editor.statusIndex
        onChosen: value => dialog.editor.statusIndex = value
    }

    EditorDateButton {
        objectName: "milestoneTargetDate"
        width: parent.width
        label: "目标日期"
        valueText: dialog.editor.targetDateText
        hasValue: dialog.editor.hasTargetDate
        pickerDate: dialog.editor.targetPickerDate
        onPicked: date => dialog.editor.pickTargetDate(date)
        onCleared: dialog.editor.clearTargetDate()
    }
}
