import QtQuick
import Corvadi

// The lower half of the Today page: the content planned for today, the active projects and the
// next three days, each under its header, a section without entries showing its own empty card (the
// page shows the load's states above them all). Project cards take 3 columns from 900 of width, 2
// from 720, else 1; the two content cards stand side by side from 720.
Column {
    id: sections

    required property TodayPageController controller
    // The page's scroll area: only the content rows and project cards in its view are made.
    required property Flickable flickable
    readonly property int projectColumns: width >= 900 ? 3 : width >= 720 ? 2 : 1
    readonly property bool contentSideBySide: width >= 720

    spacing: Theme.spacing.xxxl

    Column {
        objectName: "todayContentSection"
        width: parent.width
        spacing: Theme.spacing.lg

        TodaySectionHeader {
            width: parent.width
            title: "今日内容"
            explanation: "根据现有计划日期与制作阶段，聚合今天要录制和发布的内容。"
        }

        Grid {
            readonly property real cellWidth: sections.contentSideBySide ? (width - spacing) / 2 : width

            width: parent.width
            columns: sections.contentSideBySide ? 2 : 1
            spacing: Theme.spacing.lg

            TodayContentGroup {
                objectName: "todayRecording"
                width: parent.cellWidth
                title: "今天计划录制"
                emptyText: "今天没有待录制内容"
                iconName: "videocam"
                rows: sections.controller.recordingToday
                flickable: sections.flickable
            }

            TodayContentGroup {
                objectName: "todayPublishing"
                width: parent.cellWidth
                title: "今天计划发布"
                emptyText: "今天没有待发布内容"
                iconName: "publish"
                rows: sections.controller.publishingToday
                flickable: sections.flickable
            }
        }
    }

    Column {
        objectName: "todayProjectsSection"
        width: parent.width
        spacing: Theme.spacing.lg

        TodaySectionHeader {
            width: parent.width
            title: "项目状态"
            explanation: "进度来自真实任务完成情况；带今日任务的项目会被标记。"
        }

        AppStateCard {
            objectName: "todayProjectsEmpty"
            width: parent.width
            iconName: "folder_open"
            message: "当前没有进行中的项目"
            visible: projects.count === 0
        }

        AppLazyGrid {
            id: projects
            objectName: "todayProjects"
            width: parent.width
            flickable: sections.flickable
            columns: sections.projectColumns
            spacing: Theme.spacing.lg
            cellHeight: cardSize.implicitHeight
            model: sections.controller.activeProjects

            delegate: TodayProjectCard {
                required property todayProjectCard item

                objectName: "todayProjectCard"
                width: projects.cellWidth
                height: projects.cellHeight
                project: item
            }

            // Every card is as tall as this one, whose lines have fixed heights whatever they say.
            // Transparent rather than hidden: a hidden card lays nothing out.
            TodayProjectCard {
                id: cardSize
                width: projects.cellWidth
                z: -1
                opacity: 0
                Accessible.ignored: true
            }
        }
    }

    Column {
        objectName: "todayUpcomingSection"
        width: parent.width
        spacing: Theme.spacing.lg

        TodaySectionHeader {
            width: parent.width
            title: "未来 3 天"
            explanation: "聚合高优先级任务与即将到期的里程碑。"
        }

        AppStateCard {
            objectName: "todayUpcomingEmpty"
            width: parent.width
            iconName: "event_available"
            message: "未来 3 天没有重要任务或到期里程碑"
            visible: upcoming.count === 0
        }

        AppCard {
            width: parent.width
            topPadding: Theme.spacing.xs
            bottomPadding: Theme.spacing.xs
            visible: upcoming.count > 0

            // Only the rows in the page's view are made: the next three days can hold hundreds.
            contentItem: AppLazyColumn {
                id: upcoming
                flickable: sections.flickable
                rowHeight: 57
                model: sections.controller.upcoming

                delegate: Column {
                    id: upcomingEntry

                    required property int index
                    required property todayUpcomingRow item

                    width: ListView.view.width

                    // Transparent above the first row rather than hidden: every row is as tall.
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.colors.border
                        opacity: upcomingEntry.index > 0 ? 1 : 0
                    }

                    TodayUpcomingRow {
                        width: parent.width
                        entry: upcomingEntry.item
                    }
                }
            }
        }
    }
}
