import QtQuick
import Corvadi

// The settings page's content area, once settings are loaded: the defaults for new content and the
// standing writing instructions for AI, edited in the controller's form and stored by their own
// buttons. A fresh showing fills the form from the stored settings again.
Column {
    id: section

    required property ContentSettingsSectionController controller

    objectName: "contentSettingsSection"
    spacing: Theme.spacing.lg
    visible: controller.hasSettings
    Component.onCompleted: controller.seed()

    AppActionNotices {
        target: section.controller
    }

    SettingsSectionCard {
        width: parent.width
        title: "Content Defaults"
        description: "用于新 Content 与 AI 创作的初始值；单次修改不会反写这里。"

        Flow {
            width: parent.width
            spacing: Theme.spacing.lg

            AppComboBox {
                objectName: "defaultContentType"
                width: Math.min(260, parent.width)
                label: "默认内容类型"
                model: section.controller.typeChoices
                value: section.controller.contentType
                onChosen: value => section.controller.contentType = value
            }

            AppComboBox {
                objectName: "defaultInitialStatus"
                width: Math.min(260, parent.width)
                label: "默认初始状态"
                model: section.controller.stageChoices
                value: section.controller.initialStatus
                onChosen: value => section.controller.initialStatus = value
            }

            AppTextField {
                objectName: "defaultLanguage"
                width: Math.min(260, parent.width)
                label: "默认语言"
                placeholderText: "zh-CN"
                text: section.controller.language
                onTextEdited: section.controller.language = text
            }
        }

        Column {
            width: parent.width
            spacing: Theme.spacing.sm
            topPadding: Theme.spacing.sm

            AppText {
                role: Theme.typography.labelLarge
                text: "默认目标平台"
            }

            Flow {
                width: parent.width
                spacing: Theme.spacing.sm

                Repeater {
                    model: section.controller.platformChips

                    AppChip {
                        required property var modelData

                        objectName: "defaultPlatform" + modelData.value
                        text: modelData.label
                        checked: modelData.selected
                        onClicked: section.controller.togglePlatform(modelData.value)
                    }
                }
            }
        }

        Column {
            width: parent.width
            topPadding: Theme.spacing.sm

            AppText {
                objectName: "defaultDurationText"
                text: section.controller.durationText
            }

            AppSlider {
                objectName: "defaultDuration"
                width: parent.width
                from: 30
                to: 60
                stepSize: 5
                value: section.controller.duration
                valueText: Math.round(value) + " 秒"
                onMoved: section.controller.setDuration(value)
            }
        }

        Item {
            width: parent.width
            height: saveDefaults.height

            AppButton {
                id: saveDefaults
                objectName: "saveContentDefaults"
                anchors.right: parent.right
                text: "保存默认值"
                enabled: !section.controller.saving
                onClicked: section.controller.saveDefaults()
            }
        }
    }

    SettingsSectionCard {
        width: parent.width
        title: "Writing Preferences"
        description: "你的长期创作说明会与结构要求、本次创作请求一起发送给模型。"

        AppTextArea {
            objectName: "content-writing-instructions"
            width: parent.width
            label: "创作偏好"
            placeholderText: "写下你的语气、结构和表达偏好。这里不会自动替你填入固定风格。"
            minimumLines: 8
            maximumLines: 16
            text: section.controller.instructions
            onTextChanged: section.controller.instructions = text
        }

        Item {
            width: parent.width
            height: saveInstructions.height

            AppButton {
                id: saveInstructions
                objectName: "saveWritingInstructions"
                anchors.right: parent.right
                text: "保存创作偏好"
                enabled: !section.controller.saving
                onClicked: section.controller.saveInstructions()
            }
        }
    }
}
