import QtQuick
import Corvadi

// Today's three numbers: side by side at equal width and height when the row is 720 or wider, else
// one under the other.
Grid {
    id: summary

    required property TasksPageController controller

    readonly property bool wide: width >= 720
    readonly property real cardWidth: wide ? (width - 2 * spacing) / 3 : width
    // The progress card's bar makes it the tallest; side by side, the others match it.
    readonly property real rowHeight: Math.max(pending.implicitHeight, completed.implicitHeight,
                                               progressCard.implicitHeight)

    columns: wide ? 3 : 1
    spacing: 12

    TaskMetricCard {
        id: pending
        objectName: "pendingCard"
        width: summary.cardWidth
        height: summary.wide ? summary.rowHeight : implicitHeight
        iconName: "checklist"
        value: summary.controller.pendingText
        label: "今日待办"
    }

    TaskMetricCard {
        id: completed
        objectName: "completedCard"
        width: summary.cardWidth
        height: summary.wide ? summary.rowHeight : implicitHeight
        iconName: "task_alt"
        value: summary.controller.completedText
        label: "今日已完成"
        dataAccent: true
    }

    TaskMetricCard {
        id: progressCard
        objectName: "progressCard"
        width: summary.cardWidth
        height: summary.wide ? summary.rowHeight : implicitHeight
        iconName: "donut_large"
        value: summary.controller.progressText
        label: "今日完成进度"
        progress: summary.controller.progress
    }
}
