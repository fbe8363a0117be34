import QtQuick
import Corvadi

// Today's three numbers: side by side at equal width when the row is 720 or wider, else one
// under the other.
Grid {
    id: summary

    required property TasksPageController controller

    readonly property bool wide: width >= 720
    readonly property real cardWidth: wide ? (width - 2 * spacing) / 3 : width

    columns: wide ? 3 : 1
    spacing: 12

    TaskMetricCard {
        objectName: "pendingCard"
        width: summary.cardWidth
        iconName: "checklist"
        value: summary.controller.pendingText
        label: "今日待办"
    }

    TaskMetricCard {
        objectName: "completedCard"
        width: summary.cardWidth
        iconName: "task_alt"
        value: summary.controller.completedText
        label: "今日已完成"
        dataAccent: true
    }

    TaskMetricCard {
        objectName: "progressCard"
        width: summary.cardWidth
        iconName: "donut_large"
        value: summary.controller.progressText
        label: "今日完成进度"
        progress: summary.controller.progress
    }
}
