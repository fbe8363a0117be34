import QtQuick
import Corvadi

// The project's milestones with their progress, and the button for a new one.
DetailSection {
    id: section

    required property ProjectDetailPageController controller
    readonly property bool busy: controller.viewModel.isBusy

    signal createRequested()
    signal editRequested(milestone target)
    signal deleteRequested(milestone target)

    title: "Milestones"
    subtitle: controller.milestonesSubtitle

    action: AppButton {
        objectName: "createMilestoneButton"
        iconName: "add"
        text: "新建"
        enabled: !section.busy
        onClicked: section.createRequested()
    }

    EmptySection {
        width: parent.width
        iconName: "flag"
        text: "还没有里程碑，把项目拆成几个清晰阶段。"
        visible: milestoneRows.count === 0
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            id: milestoneRows
            model: section.controller.viewModel.milestoneOverviews

            Column {
                required property milestoneOverview item
                required property int index
                width: parent.width
                spacing: 12

                MilestoneRow {
                    objectName: "milestoneRow"
                    width: parent.width
                    controller: section.controller
                    overview: item
                    busy: section.busy
                    onEditRequested: section.editRequested(item.milestone)
                    onCompleteRequested: section.controller.completeMilestone(item.milestone.id)
                    onDeleteRequested: section.deleteRequested(item.milestone)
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
