import QtQuick
import Corvadi

// The project's milestones with their progress, and the button for a new one.
AppSectionFrame {
    id: section

    required property ProjectDetailPageController controller

    title: "Milestones"
    description: controller.milestonesSubtitle
    contentSpacing: 0

    action: AppButton {
        objectName: "createMilestoneButton"
        variant: AppButton.Tonal
        iconName: "add"
        text: "新建"
        enabled: !section.controller.busy
        onClicked: section.controller.createMilestone()
    }

    AppStateCard {
        objectName: "milestonesEmpty"
        width: parent.width
        iconName: "flag"
        message: "还没有里程碑，把项目拆成几个清晰阶段。"
        visible: milestoneRows.count === 0
    }

    Column {
        width: parent.width
        spacing: Theme.spacing.md

        Repeater {
            id: milestoneRows
            model: section.controller.milestones

            Column {
                required property projectMilestoneRow item
                required property int index
                width: parent.width
                spacing: Theme.spacing.md

                MilestoneRow {
                    objectName: "milestoneRow"
                    width: parent.width
                    row: item
                    busy: section.controller.busy
                    onEditRequested: section.controller.editMilestone(item.id)
                    onCompleteRequested: section.controller.completeMilestone(item.id)
                    onDeleteRequested: section.controller.deleteMilestone(item.id)
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                    visible: index < milestoneRows.count - 1
                }
            }
        }
    }
}
