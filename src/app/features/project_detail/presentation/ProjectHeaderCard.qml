import QtQuick
import Corvadi

// The project's header: its status, name and description, the automatic progress beside (720 and
// wider) or above the dates, and every tag.
AppCard {
    id: header

    required property ProjectDetailPageController controller
    readonly property var project: controller.viewModel.project
    readonly property bool sideBySide: availableWidth >= 720

    padding: Theme.spacing.xxl

    Column {
        width: header.availableWidth
        spacing: Theme.spacing.lg

        SoftLabel {
            objectName: "projectStatus"
            text: header.controller.statusLabel
            tone: header.controller.statusTone
        }

        AppText {
            objectName: "projectTitle"
            width: parent.width
            role: Theme.typography.headlineMedium
            text: header.project ? header.project.name : ""
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        AppText {
            width: parent.width
            role: Theme.typography.bodyLarge
            color: Theme.colors.textSecondary
            text: header.project ? header.project.description : ""
            wrapMode: Text.Wrap
            visible: text.length > 0
        }

        Grid {
            width: parent.width
            columns: header.sideBySide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            Rectangle {
                width: header.sideBySide ? (parent.width - 16) / 2 : parent.width
                height: panel.implicitHeight + 32
                radius: Theme.radii.card
                color: Theme.colors.brandSoft

                Column {
                    id: panel
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8

                    AppText {
                        role: Theme.typography.labelMedium
                        color: Theme.colors.brand
                        text: "自动进度"
                    }

                    Item {
                        width: parent.width
                        height: percent.implicitHeight

                        AppText {
                            id: percent
                            objectName: "projectProgress"
                            role: Theme.typography.headlineMedium
                            text: header.controller.progressText
                        }

                        AppText {
                            objectName: "projectProgressSummary"
                            anchors.right: parent.right
                            anchors.bottom: percent.bottom
                            width: Math.min(implicitWidth, parent.width - percent.width - 12)
                            color: Theme.colors.textSecondary
                            text: header.controller.viewModel.projectProgressSummary
                            elide: Text.ElideRight
                        }
                    }

                    AppProgressBar {
                        width: parent.width
                        value: header.controller.progressValue
                    }
                }
            }

            Column {
                width: header.sideBySide ? (parent.width - 16) / 2 : parent.width
                spacing: 12

                MetadataRow {
                    width: parent.width
                    iconName: "play_arrow"
                    label: "开始日期"
                    value: header.controller.startDateText
                }

                MetadataRow {
                    width: parent.width
                    iconName: "flag"
                    label: "目标日期"
                    value: header.controller.targetDateText
                }
            }
        }

        ProjectTags {
            width: parent.width
            tags: header.project ? header.project.tags : []
        }
    }
}
