import QtQuick
import Corvadi

// The settings page's recording section: the user's teleprompter defaults as sliders and the
// countdown choice, edited on a working copy and stored only by "保存默认值".
Item {
    id: section

    required property RecordingPreferencesViewModel viewModel

    objectName: "recordingSettingsSection"
    implicitHeight: controller.showsSpinner ? 120 : card.implicitHeight

    RecordingSettingsSectionController {
        id: controller
        viewModel: section.viewModel
    }

    AppBusyIndicator {
        objectName: "recordingSettingsProgress"
        anchors.centerIn: parent
        visible: controller.showsSpinner
        running: visible
    }

    SettingsSectionCard {
        id: card
        objectName: "recordingSettingsCard"
        width: parent.width
        visible: !controller.showsSpinner
        title: "Recording / Teleprompter"
        description: controller.hasWorkingCopy
                     ? "设置每次进入拍摄模式时使用的提词器默认值；拍摄中的临时调整不会自动改写这里。"
                     : "读取提词器偏好失败。"

        AppButton {
            objectName: "retryTeleprompterSettings"
            visible: !controller.hasWorkingCopy
            variant: AppButton.Outlined
            text: "重试"
            onClicked: controller.retry()
        }

        Column {
            width: parent.width
            spacing: 12
            visible: controller.hasWorkingCopy

            PreferenceSlider {
                objectName: "teleprompterFontSizeSetting"
                width: parent.width
                label: "字号"
                valueText: controller.fontSizeText
                value: controller.workingCopy.fontSize
                from: 24; to: 72; divisions: 12
                onMoved: (value) => controller.setFontSize(value)
            }
            PreferenceSlider {
                objectName: "teleprompterScrollSpeedSetting"
                width: parent.width
                label: "自动滚动速度"
                valueText: controller.scrollSpeedText
                value: controller.workingCopy.scrollSpeed
                from: 0; to: 120; divisions: 24
                onMoved: (value) => controller.setScrollSpeed(value)
            }
            PreferenceSlider {
                objectName: "teleprompterLineHeightSetting"
                width: parent.width
                label: "行距"
                valueText: controller.lineHeightText
                value: controller.workingCopy.lineHeight
                from: 1.2; to: 2.2; divisions: 20
                onMoved: (value) => controller.setLineHeight(value)
            }
            PreferenceSlider {
                objectName: "teleprompterTextWidthSetting"
                width: parent.width
                label: "文本宽度"
                valueText: controller.textWidthText
                value: controller.workingCopy.textWidth
                from: 0.4; to: 1.0; divisions: 12
                onMoved: (value) => controller.setTextWidth(value)
            }
            PreferenceSlider {
                objectName: "teleprompterVerticalPositionSetting"
                width: parent.width
                label: "垂直位置"
                valueText: controller.verticalPositionText
                value: controller.workingCopy.verticalPosition
                from: 0; to: 1; divisions: 20
                onMoved: (value) => controller.setVerticalPosition(value)
            }
            PreferenceSlider {
                objectName: "teleprompterOverlayOpacitySetting"
                width: parent.width
                label: "遮罩透明度"
                valueText: controller.overlayOpacityText
                value: controller.workingCopy.overlayOpacity
                from: 0; to: 0.85; divisions: 17
                onMoved: (value) => controller.setOverlayOpacity(value)
            }

            AppText {
                objectName: "countdownHeading"
                topPadding: 4
                role: Theme.typography.titleMedium
                text: "录制前倒计时"
            }

            AppSegmentedButtons {
                objectName: "countdownChoice"
                options: [
                    { label: "关闭", value: 0 },
                    { label: "3 秒", value: 3 },
                    { label: "5 秒", value: 5 },
                    { label: "10 秒", value: 10 }
                ]
                currentValue: controller.workingCopy.countdownSeconds
                onChosen: (value) => controller.setCountdownSeconds(value)
            }

            Item {
                width: parent.width
                height: saveButton.height

                AppButton {
                    id: saveButton
                    objectName: "save-teleprompter-settings"
                    anchors.right: parent.right
                    enabled: !controller.isSaving
                    text: controller.isSaving ? "保存中" : "保存默认值"
                    onClicked: controller.save()
                }
            }
        }
    }
}
