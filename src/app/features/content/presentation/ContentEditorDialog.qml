import QtQuick
import Corvadi

// Creates a blank content item, opened by the content board through its controller's
// ContentEditorHost (`ContentEditorDialog { host: controller.contentEditor }`): title, description,
// project, stage, target platforms, the planned and (only when published) the actual publish day,
// and notes. "保存" validates (the title under its field, a missing platform as the page's notice)
// and closes with the draft for the host; "取消", Escape and a tap outside close it with nothing.
// Every rule lives in the host's editor model.
AppDialog {
    id: dialog

    required host
    readonly property ContentEditorModel editor: host.editor

    objectName: "contentEditor"
    title: "新建内容"
    contentColumnWidth: 520
    primaryText: "保存"

    onOpened: titleField.forceActiveFocus()
    onPrimaryTriggered: {
        if (editor.submit())
            accept()
    }
    AppTextField {
        id: titleField
        objectName: "contentTitleField"
        width: parent.width
        label: "标题"
        lengthLimit: dialog.editor.titleLimit
        errorText: dialog.editor.titleError
        text: dialog.editor.title
        onTextEdited: dialog.editor.title = text
    }

    AppTextArea {
        objectName: "contentDescriptionField"
        width: parent.width
        label: "简介（可选）"
        maximumLines: 3
        lengthLimit: dialog.editor.textLimit
        text: dialog.editor.description
        onTextChanged: dialog.editor.description = text
    }

    AppComboBox {
        objectName: "contentProjectField"
        width: parent.width
        label: "所属项目"
        model: dialog.editor.projectOptions
        value: dialog.editor.projectId
        onChosen: value => dialog.editor.projectId = value
    }

    AppComboBox {
        objectName: "contentStageField"
        width: parent.width
        label: "状态"
        model: dialog.editor.stageOptions
        value: dialog.editor.stage
        onChosen: value => dialog.editor.stage = value
    }

    AppText {
        width: parent.width
        role: Theme.typography.labelLarge
        text: "目标平台"
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: dialog.editor.platformOptions

            AppChip {
                required property var modelData
                objectName: "contentPlatformChip"
                checkable: false
                text: modelData.label
                checked: modelData.selected
                onClicked: dialog.editor.togglePlatform(modelData.value)
            }
        }
    }

    EditorDateButton {
        objectName: "contentPlannedDate"
        width: parent.width
        label: "计划发布日期"
        valueText: dialog.editor.plannedDateText
        hasValue: dialog.editor.hasPlannedDate
        pickerDate: dialog.editor.plannedPickerDate
        onPicked: date => dialog.editor.pickPlannedDate(date)
        onCleared: dialog.editor.clearPlannedDate()
    }

    EditorDateButton {
        objectName: "contentPublishedDate"
        width: parent.width
        label: "实际发布日期"
        visible: dialog.editor.showsPublishedDate
        valueText: dialog.editor.publishedDateText
        hasValue: dialog.editor.hasPublishedDate
        pickerDate: dialog.editor.publishedPickerDate
        onPicked: date => dialog.editor.pickPublishedDate(date)
        onCleared: dialog.editor.clearPublishedDate()
    }

    AppTextArea {
        objectName: "contentNotesField"
        width: parent.width
        label: "简单备注（可选）"
        maximumLines: 3
        lengthLimit: dialog.editor.textLimit
        text: dialog.editor.notes
        onTextChanged: dialog.editor.notes = text
    }
}
