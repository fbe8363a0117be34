import QtQuick
import Corvadi

// An active project on the Today page: its name on one line, "今天有任务" when it has tasks due
// today, and its automatic progress as a bar and a line.
AppCard {
    id: card

    property todayProjectCard project

    contentItem: Column {
        spacing: 10

        // Each line keeps its height whatever it says, so every card is as tall as any other.
        Item {
            width: parent.width
            height: Math.max(name.role.lineHeight, marker.implicitHeight)

            AppText {
                id: name
                objectName: "todayProjectName"
                anchors.left: parent.left
                anchors.right: marker.visible ? marker.left : parent.right
                anchors.rightMargin: marker.visible ? 8 : 0
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.titleMedium
                text: card.project.name
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            AppPill {
                id: marker
                objectName: "todayProjectMarker"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "今天有任务"
                color: Theme.colors.brandSoft
                textColor: Theme.colors.brand
                visible: card.project.hasTasksToday
            }
        }

        AppProgressBar {
            width: parent.width
            value: card.project.progress / 100
        }

        AppText {
            width: parent.width
            height: role.lineHeight
            role: Theme.typography.labelMedium
            text: card.project.progressText
            color: Theme.colors.textSecondary
        }
    }
}
