import QtQuick
import Corvadi

// An important task (high-priority icon in the error colour) or a milestone (a flag in the warning
// colour) of the next three days, with its day and project.
Item {
    id: row

    required property todayUpcomingRow entry

    implicitHeight: 56

    AppIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        name: row.entry.isMilestone ? "flag" : "priority_high"
        size: 20
        color: row.entry.isMilestone ? Theme.colors.warning : Theme.colors.error
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        AppText {
            objectName: "todayUpcomingTitle"
            width: parent.width
            text: row.entry.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        AppText {
            objectName: "todayUpcomingDetail"
            width: parent.width
            role: Theme.typography.labelMedium
            text: row.entry.detail
            color: Theme.colors.textTertiary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
