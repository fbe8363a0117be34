import QtQuick
import Corvadi

// The production tasks of the content item's page: the button that creates the production steps
// as tasks, then the linked tasks (or a note that there are none), with the batch dialog and the
// shared task editor; everything is off while the page is `busy`. It is the content of the page's
// "制作任务" section:
//     ContentTaskSection { width: parent.width; workflow: controller.taskWorkflow; busy: controller.busy }
// with `controller.taskWorkflow.description` as the section's description. The page's confirm
// dialog asks before a delete, and the page shows the outcomes of the task changes.
Column {
    id: section

    required property ContentTaskWorkflow workflow
    property bool busy: false

    spacing: 24

    AppButton {
        objectName: "create-production-tasks"
        iconName: "add_task"
        text: "创建制作任务"
        enabled: !section.busy
        onClicked: section.workflow.createProductionTasks()
    }

    Rectangle {
        objectName: "contentTasksEmpty"
        width: parent.width
        height: emptyText.implicitHeight + 32
        radius: Theme.radii.card
        color: Theme.colors.fill
        visible: !section.workflow.hasTasks

        AppText {
            id: emptyText
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            text: "还没有与这条 Content 关联的任务。"
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }

    Column {
        width: parent.width
        visible: section.workflow.hasTasks

        Repeater {
            model: section.workflow.tasks

            Column {
                id: entry

                required property taskItem item
                required property int index

                width: parent.width

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                    visible: entry.index > 0
                }

                ContentTaskRow {
                    width: parent.width
                    task: entry.item
                    detail: section.workflow.taskDetail(entry.item)
                    busy: section.busy
                    onCompletionToggled: (completed) => section.workflow.setTaskCompleted(entry.item.id, completed)
                    onEditRequested: section.workflow.editTask(entry.item.id)
                    onDeleteRequested: section.workflow.deleteTask(entry.item.id)
                }
            }
        }
    }

    AppDialogLoader {
        host: section.workflow.productionTasks
        sourceComponent: ProductionTaskDialog {
            host: section.workflow.productionTasks
        }
    }

    AppDialogLoader {
        host: section.workflow.taskEditor
        sourceComponent: TaskEditorDialog {
            host: section.workflow.taskEditor
        }
    }
}
