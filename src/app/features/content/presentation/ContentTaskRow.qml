import QtQuick
import Corvadi

// One task linked to the content item: its check box, the title (struck through once done) over
// its day and priority, and the menu with "编辑" and "删除". Everything is off while `busy`.
Item {
    id: row

    required property taskItem task
    // The day and priority: "2025-03-07 · 高优先级".
    property string detail
    property bool busy: false

    signal completionToggled(bool completed)
    signal editRequested()
    signal deleteRequested()

    objectName: "content-task-" + task.id
    implicitHeight: Math.max(texts.implicitHeight, menuButton.height) + 16

    AppCheckBox {
        id: check
        objectName: "contentTaskCheck"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        checked: row.task.isCompleted
        enabled: !row.busy
        onToggled: {
            row.completionToggled(checked)
            // The box follows the stored task, which the reload brings.
            checked = Qt.binding(() => row.task.isCompleted)
        }
    }

    Column {
        id: texts
        anchors.left: check.right
        anchors.leftMargin: 8
        anchors.right: menuButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        AppText {
            objectName: "contentTaskTitle"
            width: parent.width
            role: Theme.typography.bodyLarge
            text: row.task.title
            strikeout: row.task.isCompleted
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        AppText {
            objectName: "contentTaskDetail"
            width: parent.width
            role: Theme.typography.labelMedium
            text: row.detail
            color: Theme.colors.textTertiary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    AppIconButton {
        id: menuButton
        objectName: "content-task-menu-" + row.task.id
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "more_vert"
        toolTip: "任务操作"
        enabled: !row.busy
        onClicked: menu.open()

        AppLazyMenu {
            id: menu

            sourceComponent: AppMenu {
                y: menuButton.height

                AppMenuItem {
                    objectName: "contentTaskEdit"
                    text: "编辑"
                    onTriggered: row.editRequested()
                }

                AppMenuItem {
                    objectName: "contentTaskDelete"
                    text: "删除"
                    onTriggered: row.deleteRequested()
                }
            }
        }
    }
}
