import QtQuick
import Corvadi

// The translucent panel at the bottom of the capture layout, rounded at its upper corners: the
// status line, the quick adjustments and the reading-area settings, and the row of the main
// control between the teleprompter's play and reset buttons.
Item {
    id: panel

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}

    height: panelColumn.height + 2 * Theme.spacing.lg
    clip: true

    // Taller than the panel by its radius, so only its upper corners show rounded.
    Rectangle {
        width: parent.width
        height: parent.height + radius
        radius: 20
        color: panel.stage.veil
    }

    Column {
        id: panelColumn
        x: Theme.spacing.lg
        y: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.lg
        spacing: Theme.spacing.md

        AppText {
            objectName: "recordingStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            role: Theme.typography.labelMedium
            text: panel.controller.statusText
            color: panel.stage.dimText
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.lg

            QuickAdjust {
                adjustId: "font-size"
                iconName: "format_size"
                valueText: panel.controller.fontSizeText
                onDecreased: panel.controller.changeFontSize(-panel.controller.fontSizeStep)
                onIncreased: panel.controller.changeFontSize(panel.controller.fontSizeStep)
            }

            QuickAdjust {
                adjustId: "scroll-speed"
                iconName: "speed"
                valueText: panel.controller.scrollSpeedText
                onDecreased: panel.controller.changeSpeed(-panel.controller.speedStep)
                onIncreased: panel.controller.changeSpeed(panel.controller.speedStep)
            }

            CameraButton {
                objectName: "teleprompter-display-settings"
                iconName: "tune"
                toolTip: panel.controller.showDisplaySettings ? "收起阅读区域设置" : "调整阅读区域"
                fillColor: panel.controller.showDisplaySettings ? Theme.colors.brand : panel.stage.veil
                iconColor: panel.controller.showDisplaySettings ? Theme.colors.onBrand : panel.stage.text
                onClicked: panel.controller.toggleDisplaySettings()
            }
        }

        Rectangle {
            objectName: "teleprompterDisplayAdjustments"
            visible: panel.controller.showDisplaySettings
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(560, parent.width)
            height: visible ? adjustments.height + 2 * Theme.spacing.md : 0
            radius: Theme.radii.card
            color: panel.stage.veil

            Column {
                id: adjustments
                x: Theme.spacing.md
                y: Theme.spacing.md
                width: parent.width - 2 * Theme.spacing.md
                spacing: Theme.spacing.xs

                DisplaySlider {
                    objectName: "teleprompter-vertical-position"
                    width: parent.width
                    iconName: "height"
                    label: "阅读高度"
                    from: 0
                    to: 1
                    value: panel.controller.preferences.verticalPosition
                    onMoved: (value) => panel.controller.setVerticalPosition(value)
                }

                DisplaySlider {
                    objectName: "teleprompter-text-width"
                    width: parent.width
                    iconName: "width_normal"
                    label: "文本宽度"
                    from: 0.4
                    to: 1
                    value: panel.controller.preferences.textWidth
                    onMoved: (value) => panel.controller.setTextWidth(value)
                }

                DisplaySlider {
                    objectName: "teleprompter-overlay-opacity"
                    width: parent.width
                    iconName: "opacity"
                    label: "遮罩"
                    from: 0
                    to: 0.85
                    value: panel.controller.preferences.overlayOpacity
                    onMoved: (value) => panel.controller.setOverlayOpacity(value)
                }

                Item {
                    width: parent.width
                    height: saveDefaults.height

                    AppButton {
                        id: saveDefaults
                        objectName: "save-teleprompter-defaults"
                        anchors.right: parent.right
                        variant: AppButton.Text
                        text: "设为默认"
                        onClicked: panel.controller.saveAsDefault()
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40

            CameraButton {
                objectName: "recordingTeleprompterToggle"
                anchors.verticalCenter: parent.verticalCenter
                iconName: panel.controller.teleprompterRunning ? "pause" : "play_arrow"
                toolTip: panel.controller.teleprompterRunning ? "暂停提词器" : "开始提词器"
                onClicked: panel.controller.toggleTeleprompter()
            }

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: 72

                MainControl {
                    anchors.centerIn: parent
                    controller: panel.controller
                    visible: !panel.controller.countingDown
                }

                AppButton {
                    objectName: "recordingCancelCountdown"
                    anchors.centerIn: parent
                    visible: panel.controller.countingDown
                    text: "取消倒计时"
                    onClicked: panel.controller.cancelCountdown()
                }
            }

            CameraButton {
                objectName: "recordingTeleprompterReset"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "restart_alt"
                toolTip: "重置提词器"
                onClicked: panel.controller.resetTeleprompter()
            }
        }
    }
}
