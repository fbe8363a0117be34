import QtQuick
import Corvadi

// One task row inside the list card: the check box, the title (struck through and quiet once
// completed), up to two lines of notes, a wrapping line of tags, and the row's menu (the check box
// and the menu are off while the tile is disabled). The card's frame is drawn per row, so a long
// list scrolls with only the visible rows made. The row comes as the list model's whole value:
// a reused row takes its next task without making script values (a string property would make one
// for each text), which would wake the script engine's garbage collector in the middle of a scroll.
Item {
    id: tile

    required property taskRow item
    required property int index
    required property bool last
    // The colours follow these, not the whole row, so they are worked out again only when they
    // change (their script makes values).
    readonly property bool completed: item.isCompleted
    readonly property int priority: item.priority

    signal completionToggled(string taskId, bool completed)
    // The page's one row menu opens under `button`.
    signal menuRequested(string taskId, Item button)

    component Metadata: Row {
        property alias iconName: icon.name
        property alias text: label.text

        spacing: 4
        height: 20

        AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            color: Theme.colors.textTertiary
        }

        AppText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 220)
            role: Theme.typography.labelMedium
            color: Theme.colors.textTertiary
            elide: Text.ElideRight
        }
    }

    objectName: "taskRow_" + item.taskId
    // Whole pixels: rows clip their share of the card, and fractional edges leave seams.
    implicitHeight: Math.ceil(body.height) + 24

    // The card: rounded at the list's two ends, square where rows meet.
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            y: tile.index === 0 ? 0 : -12
            width: parent.width
            height: parent.height - y + (tile.last ? 0 : 12)
            radius: Theme.radii.card
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.colors.border
        }
    }

    Rectangle {
        x: 16
        y: tile.height - 1
        width: tile.width - 32
        height: 1
        color: Theme.colors.border
        visible: !tile.last
    }

    AppCheckBox {
        objectName: "taskCheck_" + tile.item.taskId
        x: 8
        // On the title's line, level with the menu button.
        y: menuButton.y
        checked: tile.completed
        onToggled: {
            tile.completionToggled(tile.item.taskId, checked)
            checked = Qt.binding(() => tile.completed)
        }
    }

    Column {
        id: body
        x: 56
        y: 12
        width: tile.width - x - 56
        spacing: 4

        AppText {
            objectName: "taskTitle"
            width: parent.width
            role: Theme.typography.titleMedium
            text: tile.item.title
            color: tile.completed ? Theme.colors.textTertiary : Theme.colors.textPrimary
            strikeout: tile.completed
            elide: Text.ElideRight
        }

        AppText {
            width: parent.width
            text: tile.item.notes
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: text.length > 0
        }

        Flow {
            width: parent.width
            spacing: 12

            Rectangle {
                height: 20
                width: priorityLabel.implicitWidth + 16
                radius: height / 2
                // TaskPriority: 0 low, 1 medium, 2 high.
                color: tile.priority === 2 ? Theme.colors.errorSoft
                     : tile.priority === 1 ? Theme.colors.warningSoft : Theme.colors.dataSoft

                AppText {
                    id: priorityLabel
                    anchors.centerIn: parent
                    role: Theme.typography.labelMedium
                    text: tile.item.priorityLabel
                    color: tile.priority === 2 ? Theme.colors.error
                         : tile.priority === 1 ? Theme.colors.warning : Theme.colors.data
                }
            }

            Metadata { iconName: "calendar_today"; text: tile.item.dateLabel }
            Metadata { iconName: "folder"; text: tile.item.projectName; visible: text.length > 0 }
            Metadata { iconName: "flag"; text: tile.item.milestoneTitle; visible: text.length > 0 }
            Metadata { iconName: "movie"; text: tile.item.contentTitle; visible: text.length > 0 }
        }
    }

    AppIconButton {
        id: menuButton
        objectName: "taskMenu_" + tile.item.taskId
        x: tile.width - width - 8
        y: 8
        iconName: "more_vert"
        toolTip: "任务操作"
        onClicked: tile.menuRequested(tile.item.taskId, menuButton)
    }
}
