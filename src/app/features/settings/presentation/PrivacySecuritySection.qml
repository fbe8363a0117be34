import QtQuick
import Corvadi

// The settings page's privacy area: how many AI API keys the current user stored on this device,
// which configurations they belong to, and clearing all of them after a confirmation. Every rule
// lives in the controller.
Item {
    id: section

    required property PrivacySecuritySectionController controller

    objectName: "privacySecuritySection"
    implicitHeight: card.implicitHeight

    AppActionNotices {
        target: section.controller
    }

    SettingsSectionCard {
        id: card
        width: parent.width
        title: "AI API Keys"
        description: "这里仅汇总当前设备已保存的模型密钥；单个 Key 请在 AI Providers 中管理，紧急情况下可在此全部清除。"

        Item {
            width: parent.width
            height: countLabel.implicitHeight

            AppText {
                id: countLabel
                text: "已配置 API Key"
            }

            AppText {
                objectName: "storedKeyCount"
                anchors.right: parent.right
                role: Theme.typography.labelLarge
                text: section.controller.countText
            }
        }

        Column {
            width: parent.width
            spacing: Theme.spacing.sm

            Repeater {
                model: section.controller.storedKeys

                Row {
                    required property var modelData

                    width: parent.width
                    spacing: Theme.spacing.md

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "key"
                        color: Theme.colors.textSecondary
                    }

                    Column {
                        width: parent.width - 20 - parent.spacing

                        AppText {
                            objectName: "storedKeyName"
                            width: parent.width
                            role: Theme.typography.labelLarge
                            text: modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                        }

                        AppText {
                            width: parent.width
                            text: modelData.model
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            AppText {
                objectName: "noStoredKeys"
                width: parent.width
                visible: section.controller.storedKeys.length === 0
                text: "当前用户没有已配置的 AI API Key。"
                color: Theme.colors.textSecondary
                wrapMode: Text.Wrap
            }
        }

        Item {
            width: parent.width
            height: clearButton.height

            AppButton {
                id: clearButton
                objectName: "clearAllApiKeys"
                anchors.right: parent.right
                variant: AppButton.Outlined
                destructive: true
                text: "清除当前用户全部 AI API Keys"
                enabled: section.controller.canClearAll
                onClicked: section.controller.clearAll()
            }
        }
    }

    AppDialogLoader {
        host: section.controller.confirmation
        sourceComponent: AppConfirmDialog {
            objectName: "clearAllConfirm"
            host: section.controller.confirmation
        }
    }
}
