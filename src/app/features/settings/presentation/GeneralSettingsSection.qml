import QtQuick
import Corvadi

// The settings page's general area, shown while a user is signed in: the profile, the appearance
// and the work preferences (first day of the week, start page). Every rule lives in the controller.
Column {
    id: section

    required property GeneralSettingsSectionController controller

    objectName: "generalSettingsSection"
    spacing: Theme.spacing.lg
    visible: controller.signedIn

    AppActionNotices {
        target: section.controller
    }

    SettingsSectionCard {
        width: parent.width
        title: "Profile"
        description: "当前登录账号。业务数据与用户设置按此身份隔离。"

        Row {
            width: parent.width
            spacing: Theme.spacing.lg

            Rectangle {
                width: 48
                height: 48
                radius: 24
                color: Theme.colors.brandSoft

                AppText {
                    anchors.centerIn: parent
                    role: Theme.typography.titleMedium
                    text: section.controller.avatarLabel
                    textFormat: Text.PlainText
                    color: Theme.colors.brand
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 48 - parent.spacing

                AppText {
                    objectName: "profileName"
                    width: parent.width
                    role: Theme.typography.titleMedium
                    text: section.controller.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                AppText {
                    width: parent.width
                    role: Theme.typography.labelMedium
                    text: section.controller.userId
                    textFormat: Text.PlainText
                    color: Theme.colors.textTertiary
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }

    SettingsSectionCard {
        width: parent.width
        title: "Appearance"
        description: "主题偏好按当前用户保存。"

        Flickable {
            width: parent.width
            height: themeChoice.implicitHeight
            contentWidth: themeChoice.implicitWidth
            interactive: contentWidth > width
            clip: true

            AppSegmentedButton {
                id: themeChoice
                objectName: "themeChoice"
                enabled: section.controller.canChange
                options: section.controller.themeChoices
                value: section.controller.theme
                onActivated: value => section.controller.chooseTheme(value)
            }
        }
    }

    SettingsSectionCard {
        width: parent.width
        title: "Work Preferences"
        description: "控制日期语义与进入工作台后的默认区域。"

        Flow {
            width: parent.width
            spacing: Theme.spacing.xxl

            AppComboBox {
                objectName: "weekStartChoice"
                width: Math.min(300, parent.width)
                label: "一周开始于"
                enabled: !section.controller.saving
                model: section.controller.weekStartChoices
                value: section.controller.weekStart
                onChosen: value => section.controller.chooseWeekStart(value)
            }

            AppComboBox {
                objectName: "startPageChoice"
                width: Math.min(300, parent.width)
                label: "默认起始页"
                enabled: !section.controller.saving
                model: section.controller.startPageChoices
                value: section.controller.startPage
                onChosen: value => section.controller.chooseStartPage(value)
            }
        }
    }
}
