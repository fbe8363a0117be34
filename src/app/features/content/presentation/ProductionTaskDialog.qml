import QtQuick
import Corvadi

// The batch of production tasks for the content item, opened by the task workflow through its
// host (`ProductionTaskDialog { host: workflow.productionTasks }`): the steps as check-box tiles,
// the milestone (only when the item's project has milestones), the planned day and the priority.
// The create button stays open while the form does not validate (a required milestone is
// missing); otherwise it hands the host its batch. It closes when the host stops waiting.
AppDialog {
    id: dialog

    required host
    readonly property ProductionTaskDialogModel form: host.editor

    objectName: "productionTaskDialog"
    title: "创建制作任务"
    contentColumnWidth: 480
    primaryText: form.submitText
    primaryEnabled: form.canSubmit
    onPrimaryTriggered: {
        if (form.validate())
            accept()
    }
    AppText {
        width: parent.width
        text: "选择这条内容当前需要的制作步骤。"
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
    }

    Column {
        width: parent.width
        spacing: 8

        Repeater {
            model: dialog.form.steps

            Rectangle {
                id: tile

                required property var modelData
                readonly property bool chosen: dialog.form.chosenSteps.includes(modelData.value)

                objectName: "productionStep" + modelData.value
                width: parent.width
                height: 56
                radius: Theme.radii.card
                color: tile.chosen ? Theme.colors.brandSoft : Theme.colors.fill
                border.width: 1
                border.color: tile.chosen ? Theme.colors.brand : Theme.colors.border

                AppCheckBox {
                    id: stepCheck
                    objectName: "productionStepCheck"
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    checked: tile.chosen
                    onToggled: dialog.form.setStepChosen(tile.modelData.value, checked)
                }

                Column {
                    anchors.left: stepCheck.right
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter

                    AppText {
                        width: parent.width
                        role: Theme.typography.bodyLarge
                        text: tile.modelData.title
                        elide: Text.ElideRight
                    }

                    AppText {
                        width: parent.width
                        role: Theme.typography.labelMedium
                        text: tile.modelData.subtitle
                        color: Theme.colors.textSecondary
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: 4
        visible: dialog.form.hasMilestones

        AppComboBox {
            objectName: "production-task-milestone"
            width: parent.width
            label: "所属 Milestone"
            model: dialog.form.milestoneChoices
            value: dialog.form.milestoneSelection
            onChosen: (id) => dialog.form.chooseMilestone(id)
        }

        AppText {
            objectName: "productionMilestoneError"
            x: 16
            width: parent.width - 32
            role: Theme.typography.labelMedium
            text: dialog.form.milestoneError
            color: Theme.colors.error
            wrapMode: Text.Wrap
            visible: text.length > 0
        }

        AppText {
            x: 16
            width: parent.width - 32
            role: Theme.typography.labelMedium
            text: "这一批制作任务将统一归入所选里程碑。"
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }

    AppPickerField {
        objectName: "productionTaskDate"
        width: parent.width
        label: "计划日期"
        text: dialog.form.dateText
        pickToolTip: "选择日期"
        onPickRequested: datePicker.openOn(dialog.form.pickerDate)
    }

    AppComboBox {
        objectName: "productionTaskPriority"
        width: parent.width
        label: "优先级"
        model: dialog.form.priorityChoices
        value: dialog.form.priority
        onChosen: (priority) => dialog.form.choosePriority(priority)
    }

    AppDatePicker {
        id: datePicker
        minimumDate: "2020-01-01"
        maximumDate: "2100-01-01"
        onPicked: (date) => dialog.form.pickDate(date)
    }
}
