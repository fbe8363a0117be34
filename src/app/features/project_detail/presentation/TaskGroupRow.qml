import QtQuick
import Corvadi

// One task of the project: its checkbox, title over subtitle (the overdue warning or its priority
// and day), and its menu. Checkbox and menu are off while `busy`.
Item {
    id: taskRow

    required property projectTaskRow row
    property bool busy: false

    signal completionToggled(bool completed)
    signal editRequested()
    signal deleteRequested()

    implicitHeight: Math.max(texts.implicitHeight, menuButton.height) + 8

    AppCheckBox {
        id: box
        objectName: "taskCheckBox"
        anchors.verticalCenter: parent.verticalCenter
        checked: taskRow.row.isCompleted
        enabled: !taskRow.busy
        onToggled: taskRow.completionToggled(checked)
    }

    Column {
        id: texts
        anchors.left: box.right
        anchors.leftMargin: 8
        anchors.right: menuButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter

        AppText {
            objectName: "taskTitle"
            width: parent.width
            text: taskRow.row.title
            strikeout: taskRow.row.isCompleted
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        AppText {
            objectName: "taskSubtitle"
            width: parent.width
            role: Theme.typography.labelMedium
            color: taskRow.row.overdue ? Theme.colors.warning : Theme.colors.textTertiary
            text: taskRow.row.subtitle
            elide: Text.ElideRight
        }
    }

    AppIconButton {
        id: menuButton
        objectName: "project-task-menu-" + taskRow.row.id
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "more_vert"
        toolTip: "任务操作"
        enabled: !taskRow.busy
        onClicked: menu.popup(menuButton, 0, menuButton.height)
    }

    AppLazyMenu {
        id: menu

        sourceComponent: AppMenu {
            AppMenuItem {
                objectName: "taskEditItem"
                text: "编辑"
                onTriggered: taskRow.editRequested()
            }

            AppMenuItem {
                objectName: "taskDeleteItem"
                text: "删除"
                destructive: true
                onTriggered: taskRow.deleteRequested()
            }
        }
    }
}
