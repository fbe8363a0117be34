import QtQuick
import Corvadi

// The content items linked to the project: title, stage and platforms, and the planned publish day.
AppSectionFrame {
    id: section

    required property ProjectDetailPageController controller

    title: "Content"
    description: controller.contentsSubtitle
    contentSpacing: 0

    AppStateCard {
        objectName: "contentEmpty"
        width: parent.width
        iconName: "video_library"
        message: "当前项目还没有关联 Content。"
        visible: contentRows.count === 0
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            id: contentRows
            model: section.controller.contents

            Column {
                required property projectContentRow item
                required property int index
                width: parent.width
                spacing: 8

                AppText {
                    objectName: "contentTitle"
                    width: parent.width
                    role: Theme.typography.titleMedium
                    text: item.title
                    elide: Text.ElideRight
                }

                Flow {
                    width: parent.width
                    spacing: 6

                    SoftLabel {
                        text: item.stageLabel
                        tone: StatusTone.Data
                    }

                    Repeater {
                        model: item.platformLabels

                        SoftLabel {
                            required property string modelData
                            text: modelData
                        }
                    }
                }

                AppText {
                    role: Theme.typography.labelMedium
                    color: Theme.colors.textTertiary
                    text: item.publishText
                    visible: text.length > 0
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                    visible: index < contentRows.count - 1
                }
            }
        }
    }
}
