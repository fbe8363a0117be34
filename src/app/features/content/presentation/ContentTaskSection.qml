import QtQuick
import Corvadi

// The production tasks of the content item's page: the button that creates the production steps
// as tasks, then the linked tasks (or a note that there are none), with the batch dialog, the
// shared task editor, the delete question and the notices of every task change. It is the content
// of the page's "制作任务" section:
//     ContentTaskSection { width: parent.width; workflow: controller.taskWorkflow }
// with `controller.taskWorkflow.description` as the section's description.
Column {
    id: section

    required property ContentTaskWorkflow workflow

    spacing: 24

    AppButton {
        objectName: "create-production-tasks"
        iconName: "add_task"
        text: "创建制作任务"
        enabled: !section.workflow.busy
        onClicked: section.workflow.showTaskCreator()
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
                    busy: section.workflow.busy
                    onCompletionToggled: (completed) => section.workflow.setTaskCompleted(entry.item.id, completed)
                    onEditRequested: section.workflow.editTask(entry.item.id)
                    onDeleteRequested: {
                        deleteQuestion.taskId = entry.item.id
                        deleteQuestion.open()
                    }
                }
            }
        }
    }

    ProductionTaskDialog {
        id: creator
        workflow: section.workflow
    }

    TaskEditorDialog {
        host: section.workflow.taskEditor
    }

    AppConfirmDialog {
        id: deleteQuestion

        property string taskId

        objectName: "deleteContentTaskQuestion"
        title: "删除任务？"
        message: "确定删除这个任务吗？\n删除后无法恢复。"
        confirmText: "删除"
        destructive: true
        onAnswered: (yes) => {
            if (yes)
                section.workflow.deleteTask(taskId)
        }
    }

    Connections {
        target: section.workflow
        function onTaskCreatorRequested() { creator.open() }
        function onNotice(message, problem) { Notices.show(message, problem) }
    }
}
