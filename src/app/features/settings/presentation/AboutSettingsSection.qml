import QtQuick
import Corvadi

// The settings page's about area: the installed version and the local data format.
SettingsSectionCard {
    id: card

    required property AboutSettingsSectionController controller

    objectName: "aboutSettingsSection"
    title: "关于Corvadi"
    description: "当前安装与本地数据格式信息。"

    Column {
        width: parent.width

        Repeater {
            model: [
                { label: "App Version", value: card.controller.appVersion },
                { label: "Build Number", value: card.controller.buildNumber },
                { label: "Database Schema Version", value: card.controller.schemaVersion },
                { label: "Current Platform", value: card.controller.platform },
                { label: "Environment", value: card.controller.environment }
            ]

            Item {
                required property var modelData

                width: parent.width
                height: valueText.implicitHeight + 2 * Theme.spacing.xs

                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label
                    color: Theme.colors.textSecondary
                }

                AppText {
                    id: valueText
                    objectName: "about" + modelData.label.replace(/ /g, "")
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.value
                }
            }
        }
    }
}
