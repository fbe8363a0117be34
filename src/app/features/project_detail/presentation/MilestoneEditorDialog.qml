import QtQuick
import Corvadi

// Creates or edits a milestone of the shown project: title, description, status and target date.
// "保存" validates (the message under the title) and closes with the draft in `saved`; "取消",
// Escape and a tap outside close it with nothing.
AppDialog {
    id: dialog

    // The edited milestone's id; empty while creating.
    property string milestoneId

    signal saved(string milestoneId, milestoneDraft draft)

    function openFor(milestone) {
        if (milestone) {
            milestoneId = milestone.id
            editor.beginEdit(milestone)
        } else {
            milestoneId = ""
            editor.beginCreate()
        }
        open()
        titleField.forceActiveFocus()
    }

    objectName: "milestoneEditor"
    title: editor.dialogTitle
    contentColumnWidth: 500
    primaryText: "保存"
    onPrimaryTriggered: editor.submit()

    MilestoneEditorModel {
        id: editor
        onAccepted: draft => {
            dialog.accept()
            dialog.saved(dialog.milestoneId, draft)
        }
    }

    AppTextField {
        id: titleField
        objectName: "milestoneTitleField"
        width: parent.width
        label: "里程碑名称"
        lengthLimit: editor.titleLimit
        errorText: editor.titleError
        text: editor.title
        onTextEdited: editor.title = text
    }

    AppTextArea {
        objectName: "milestoneDescriptionField"
        width: parent.width
        label: "简短描述（可选）"
        maximumLines: 3
        lengthLimit: editor.descriptionLimit
        text: editor.description
        onTextChanged: editor.description = text
    }

    AppComboBox {
        objectName: "milestoneStatusField"
        width: parent.width
        label: "状态"
        model: editor.statusLabels.map((text, index) => ({ label: text, value: index }))
        value: editor.statusIndex
        onChosen: value => editor.statusIndex = value
    }

    EditorDateButton {
        objectName: "milestoneTargetDate"
        width: parent.width
        label: "目标日期"
        valueText: editor.targetDateText
        hasValue: editor.hasTargetDate
        pickerDate: editor.targetPickerDate
        onPicked: date => editor.pickTargetDate(date)
        onCleared: editor.clearTargetDate()
    }
}
