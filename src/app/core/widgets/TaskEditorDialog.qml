import QtQuick
import Corvadi

// The one task editor of the app, opened by a page through its controller's TaskEditorHost
// (`TaskEditorDialog { host: controller.taskEditor }`): it opens when the host asks and tells the
// host how it closed. What it shows and every rule live in the host's editor model.
AppDialog {
    id: dialog

    required host
    readonly property TaskEditorModel editor: host.editor

    objectName: "taskEditor"
    title: editor.dialogTitle
    primaryText: editor.primaryText
    contentColumnWidth: 480

    onOpened: {
        editor.start()
        titleField.forceActiveFocus()
    }
    onPrimaryTriggered: {
        if (editor.submit(titleField.text, notesField.text))
            accept()
    }
    AppTextField {
        id: titleField
        objectName: "taskTitleField"
        width: parent.width
        label: "任务名称"
        placeholderText: "准备完成什么？"
        lengthLimit: 120
        text: dialog.editor.initialTitle
        errorText: dialog.editor.titleError
    }

    AppTextArea {
        id: notesField
        objectName: "taskNotesField"
        width: parent.width
        label: "简短备注（可选）"
        placeholderText: "补充必要信息"
        lengthLimit: 240
        maximumLines: 3
        text: dialog.editor.initialNotes
    }

    AppComboBox {
        objectName: "taskProjectChoice"
        width: parent.width
        label: "所属项目"
        model: dialog.editor.projectChoices
        value: dialog.editor.projectSelection
        enabled: !dialog.editor.projectLocked
        onChosen: (id) => dialog.editor.selectProject(id)
    }

    AppProgressBar {
        objectName: "taskMilestoneProgress"
        width: parent.width
        indeterminate: true
        visible: dialog.editor.projectSelection.length > 0 && dialog.editor.loadingMilestones
    }

    AppComboBox {
        objectName: "taskMilestoneChoice"
        width: parent.width
        label: "所属里程碑（可选）"
        model: dialog.editor.milestoneChoices
        value: dialog.editor.milestoneSelection
        visible: dialog.editor.projectSelection.length > 0 && !dialog.editor.loadingMilestones
        onChosen: (id) => dialog.editor.selectMilestone(id)
    }

    AppComboBox {
        objectName: "taskContentChoice"
        width: parent.width
        label: "关联内容（可选）"
        model: dialog.editor.contentChoices
        value: dialog.editor.contentSelection
        onChosen: (id) => dialog.editor.selectContent(id)
    }

    Row {
        spacing: 12

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "日期"
            color: Theme.colors.textSecondary
        }

        AppButton {
            objectName: "taskDateButton"
            variant: AppButton.Outlined
            iconName: "calendar_today"
            text: dialog.editor.dateLabel
            onClicked: datePicker.openOn(dialog.editor.scheduledDateText)
        }
    }

    Row {
        spacing: 12

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "优先级"
            color: Theme.colors.textSecondary
        }

        AppSegmentedButton {
            objectName: "taskPriority"
            options: dialog.editor.priorityChoices
            value: dialog.editor.priority
            onActivated: (priority) => dialog.editor.choosePriority(priority)
        }
    }

    AppText {
        width: parent.width
        role: Theme.typography.labelMedium
        text: "仅用于排序和视觉提示。"
        color: Theme.colors.textTertiary
    }

    AppDatePicker {
        id: datePicker
        objectName: "taskDatePicker"
        minimumDate: "2020-01-01"
        maximumDate: "2100-01-01"
        onPicked: (date) => dialog.editor.pickDate(date)
    }
}
