import QtQuick
import Corvadi

// One task of an execution group: its check box, its title (struck through once done), the detail
// line and the menu with "编辑" and "删除". The controls are off while the page is busy with a task
// change.
Item {
    id: row

    required property todayTaskRow task
    property bool busy: false

    signal completionToggled(bool completed)
    signal editRequested()
    signal deleteRequested()

    implicitHeight: 64

    AppCheckBox {
        id: check
        objectName: "todayTaskCheck"
        anchors.verticalCenter: parent.verticalCenter
        checked: row.task.isCompleted
        enabled: !row.busy
        onToggled: row.completionToggled(checked)
    }

    Column {
        anchors.left: check.right
        anchors.leftMargin: 8
        anchors.right: more.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        AppText {
            objectName: "todayTaskTitle"
            width: parent.width
            text: row.task.title
            strikeout: row.task.isCompleted
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        AppText {
            objectName: "todayTaskDetail"
            width: parent.width
            role: Theme.typography.labelMedium
            text: row.task.detail
            color: Theme.colors.textTertiary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    AppIconButton {
        id: more
        objectName: "todayTaskMenuButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "more_vert"
        toolTip: "更多操作"
        enabled: !row.busy
        onClicked: menu.open()

        AppLazyMenu {
            id: menu

            sourceComponent: AppMenu {
                objectName: "todayTaskMenu"
                y: more.height

                AppMenuItem {
                    objectName: "todayTaskEdit"
                    iconName: "edit"
                    text: "编辑"
                    onTriggered: row.editRequested()
                }

                AppMenuItem {
                    objectName: "todayTaskDelete"
                    iconName: "delete"
                    text: "删除"
                    onTriggered: row.deleteRequested()
                }
            }
        }
    }
}
