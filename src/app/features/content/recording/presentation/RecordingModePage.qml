import QtQuick
import QtQuick.Templates as T
import Corvadi

// The full-window page of "/content/:contentId/record": one view per state of its view model —
// progress, the notice that built-in capture is not available here, a failure with its way back,
// or the capture layout with the script over the camera, the countdown and the recording controls.
// It is dark in both themes, like a camera. `closeRequested` asks the route to close (no result).
Rectangle {
    id: page

    required property RecordingViewModel viewModel
    required property RecordingPreferencesViewModel preferencesViewModel
    signal closeRequested()

    readonly property color stage: Theme.darkColors.sidebar
    readonly property color stageText: Theme.darkColors.textPrimary
    readonly property color stageTextDim: Theme.darkColors.textSecondary
    readonly property color veil: Qt.rgba(Theme.darkColors.background.r, Theme.darkColors.background.g,
                                          Theme.darkColors.background.b, 0.72)

    objectName: "recordingModePage"
    color: stage

    RecordingModePageController {
        id: pageController
        viewModel: page.viewModel
        preferencesViewModel: page.preferencesViewModel
        onCloseRequested: page.closeRequested()
        onExitConfirmationRequested: exitDialog.visible = true
    }

    Connections {
        target: Qt.application
        function onStateChanged() { pageController.handleLifecycleState(Qt.application.state) }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (pageController.body) {
            case RecordingModePageController.Unsupported:
                return unsupportedState
            case RecordingModePageController.Failure:
                return failureState
            case RecordingModePageController.Review:
                return null
            case RecordingModePageController.Camera:
                return cameraLayout
            default:
                return loadingState
            }
        }
    }

    Component {
        id: loadingState

        Column {
            objectName: "recordingLoading"
            spacing: 16
            topPadding: (height - implicitHeight) / 2

            AppBusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: true
                trackColor: "transparent"
            }

            AppText {
                objectName: "recordingLoadingText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: pageController.loadingText
                color: page.stageText
            }
        }
    }

    Component {
        id: unsupportedState

        Column {
            objectName: "recordingUnsupported"
            spacing: 16
            topPadding: (height - implicitHeight) / 2

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "smartphone"
                size: 48
                color: page.stageText
            }

            AppText {
                objectName: "recordingUnsupportedText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "当前内置拍摄模式仅支持 iPhone。"
                color: page.stageText
            }

            AppButton {
                objectName: "recordingUnsupportedBack"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: AppButton.Outlined
                colors: Theme.darkColors
                text: "返回"
                onClicked: page.closeRequested()
            }
        }
    }

    Component {
        id: failureState

        Column {
            objectName: "recordingFailure"
            spacing: 16
            topPadding: (height - implicitHeight) / 2

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "videocam_off"
                size: 48
                color: Theme.colors.error
            }

            AppText {
                objectName: "recordingFailureText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, page.width - 48)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: pageController.failureText
                color: page.stageText
            }

            Flow {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, page.width - 48)
                spacing: 12

                AppButton {
                    objectName: "recordingFailureBack"
                    variant: AppButton.Outlined
                    colors: Theme.darkColors
                    text: "返回"
                    onClicked: page.closeRequested()
                }

                AppButton {
                    objectName: "recordingOpenSettings"
                    visible: page.viewModel.canOpenSettings
                    variant: AppButton.Outlined
                    colors: Theme.darkColors
                    text: "打开系统设置"
                    onClicked: pageController.openSystemSettings()
                }

                AppButton {
                    objectName: "recordingRetry"
                    text: "重试"
                    onClicked: pageController.retry()
                }
            }
        }
    }

    Component {
        id: cameraLayout

        Item {
            objectName: "recordingCamera"

            TeleprompterView {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 4
                anchors.bottomMargin: 150
                script: page.viewModel.script
                preferences: pageController.preferences
                controller: pageController.teleprompter
            }

            CameraButton {
                objectName: "close-recording-mode"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 16
                iconName: "arrow_back"
                toolTip: "返回"
                onClicked: pageController.requestExit()
            }

            CameraButton {
                objectName: "switch-recording-camera"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                iconName: "cameraswitch"
                toolTip: "切换前后摄像头"
                enabled: false
            }

            Rectangle {
                anchors.fill: parent
                visible: pageController.countingDown
                color: Qt.rgba(page.stage.r, page.stage.g, page.stage.b, 0.45)

                AppText {
                    objectName: "recording-countdown"
                    anchors.centerIn: parent
                    text: page.viewModel.countdownRemaining.toString()
                    color: page.stageText
                    font.pixelSize: 96
                    font.weight: Font.Bold
                    lineHeight: 110
                }
            }

            RecordingControlPanel {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(parent.width, 640)
            }
        }
    }

    // Asks before a countdown, a recording or its review is dropped.
    Rectangle {
        id: exitDialog
        objectName: "recordingExitDialog"
        anchors.fill: parent
        visible: false
        color: Qt.rgba(page.stage.r, page.stage.g, page.stage.b, 0.6)

        MouseArea {
            anchors.fill: parent
        }

        AppCard {
            anchors.centerIn: parent
            width: Math.min(400, page.width - 48)

            Column {
                width: parent.width
                spacing: 16

                AppText {
                    width: parent.width
                    role: Theme.typography.titleLarge
                    text: "放弃本次拍摄？"
                }

                AppText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "正在录制或尚未完成的视频会被删除，Content 状态不会改变。"
                    color: Theme.colors.textSecondary
                }

                Row {
                    anchors.right: parent.right
                    spacing: 8

                    AppButton {
                        objectName: "recordingKeepShooting"
                        variant: AppButton.Text
                        text: "继续拍摄"
                        onClicked: {
                            exitDialog.visible = false
                            pageController.confirmExit(false)
                        }
                    }

                    AppButton {
                        objectName: "recordingDiscard"
                        text: "放弃"
                        onClicked: {
                            exitDialog.visible = false
                            pageController.confirmExit(true)
                        }
                    }
                }
            }
        }
    }

    // A round, translucent dark icon button; without an action it is disabled.
    component CameraButton: AppIconButton {
        size: 44
        iconColor: page.stageText
        fillColor: page.veil
    }

    // An icon, a minus button, the value and a plus button, light on the stage.
    component QuickAdjust: Row {
        id: adjust

        required property string adjustId
        required property string iconName
        required property string valueText
        signal decreased()
        signal increased()

        spacing: 4
        height: 40

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: adjust.iconName
            color: page.stageText
        }

        AppIconButton {
            objectName: "teleprompter-" + adjust.adjustId + "-minus"
            anchors.verticalCenter: parent.verticalCenter
            size: 32
            iconName: "remove"
            iconColor: page.stageText
            fillColor: "transparent"
            onClicked: adjust.decreased()
        }

        AppText {
            objectName: "teleprompter-" + adjust.adjustId + "-value"
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            horizontalAlignment: Text.AlignHCenter
            text: adjust.valueText
            color: page.stageText
        }

        AppIconButton {
            objectName: "teleprompter-" + adjust.adjustId + "-plus"
            anchors.verticalCenter: parent.verticalCenter
            size: 32
            iconName: "add"
            iconColor: page.stageText
            fillColor: "transparent"
            onClicked: adjust.increased()
        }
    }

    // One reading-area setting: icon, a label in a fixed column so the sliders line up, the slider.
    component DisplaySlider: Row {
        id: displaySlider

        required property string iconName
        required property string label
        property alias from: slider.from
        property alias to: slider.to
        property alias value: slider.value
        signal moved(real value)

        spacing: 8
        height: 40

        AppIcon {
            id: displayIcon
            anchors.verticalCenter: parent.verticalCenter
            name: displaySlider.iconName
            color: page.stageText
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            text: displaySlider.label
            color: page.stageText
        }

        AppSlider {
            id: slider
            objectName: displaySlider.objectName.length > 0 ? displaySlider.objectName + "Slider" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: displaySlider.width - displayIcon.width - 64 - 2 * displaySlider.spacing
            trackColor: Theme.darkColors.strongBorder
            onMoved: displaySlider.moved(value)
        }
    }

    // The round main control: records (light, with a red dot) or stops (red, with a light square).
    component MainControl: T.AbstractButton {
        id: mainControl

        readonly property bool recording: pageController.recording

        objectName: "recording-main-control"
        implicitWidth: 72
        implicitHeight: 72
        Accessible.role: Accessible.Button
        Accessible.name: recording ? "停止录制" : "开始录制"
        enabled: !pageController.stopping
        onClicked: pageController.pressMainControl()

        background: Rectangle {
            radius: width / 2
            color: mainControl.recording ? Theme.colors.error : page.stageText
            border.width: 4
            border.color: mainControl.recording ? page.stageText : Theme.colors.error
            opacity: mainControl.enabled ? 1 : 0.6
        }

        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                name: mainControl.recording ? "stop" : "fiber_manual_record"
                size: 32
                color: mainControl.recording ? page.stageText : Theme.colors.error
            }
        }
    }

    // The translucent panel at the bottom of the capture layout, rounded at its upper corners.
    component RecordingControlPanel: Item {
        height: panelColumn.height + 32
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: 20
            color: page.veil
        }

        Column {
            id: panelColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            AppText {
                objectName: "recordingStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                role: Theme.typography.labelMedium
                text: pageController.statusText
                color: page.stageTextDim
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16

                QuickAdjust {
                    adjustId: "font-size"
                    iconName: "format_size"
                    valueText: pageController.fontSizeText
                    onDecreased: pageController.changeFontSize(-2)
                    onIncreased: pageController.changeFontSize(2)
                }

                QuickAdjust {
                    adjustId: "scroll-speed"
                    iconName: "speed"
                    valueText: pageController.scrollSpeedText
                    onDecreased: pageController.changeSpeed(-2)
                    onIncreased: pageController.changeSpeed(2)
                }

                CameraButton {
                    objectName: "teleprompter-display-settings"
                    iconName: "tune"
                    toolTip: pageController.showDisplaySettings ? "收起阅读区域设置" : "调整阅读区域"
                    fillColor: pageController.showDisplaySettings ? Theme.colors.brand : page.veil
                    iconColor: pageController.showDisplaySettings ? Theme.colors.onBrand : page.stageText
                    onClicked: pageController.toggleDisplaySettings()
                }
            }

            Rectangle {
                objectName: "teleprompterDisplayAdjustments"
                visible: pageController.showDisplaySettings
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(560, parent.width)
                height: visible ? adjustments.height + 24 : 0
                radius: 12
                color: page.veil

                Column {
                    id: adjustments
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4

                    DisplaySlider {
                        objectName: "teleprompter-vertical-position"
                        width: parent.width
                        iconName: "height"
                        label: "阅读高度"
                        from: 0
                        to: 1
                        value: pageController.preferences.verticalPosition
                        onMoved: (value) => pageController.setVerticalPosition(value)
                    }

                    DisplaySlider {
                        objectName: "teleprompter-text-width"
                        width: parent.width
                        iconName: "width_normal"
                        label: "文本宽度"
                        from: 0.4
                        to: 1
                        value: pageController.preferences.textWidth
                        onMoved: (value) => pageController.setTextWidth(value)
                    }

                    DisplaySlider {
                        objectName: "teleprompter-overlay-opacity"
                        width: parent.width
                        iconName: "opacity"
                        label: "遮罩"
                        from: 0
                        to: 0.85
                        value: pageController.preferences.overlayOpacity
                        onMoved: (value) => pageController.setOverlayOpacity(value)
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
                            onClicked: pageController.saveAsDefault()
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
                    iconName: pageController.teleprompterRunning ? "pause" : "play_arrow"
                    toolTip: pageController.teleprompterRunning ? "暂停提词器" : "开始提词器"
                    onClicked: pageController.toggleTeleprompter()
                }

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    height: 72

                    MainControl {
                        anchors.centerIn: parent
                        visible: !pageController.countingDown
                    }

                    AppButton {
                        objectName: "recordingCancelCountdown"
                        anchors.centerIn: parent
                        visible: pageController.countingDown
                        text: "取消倒计时"
                        onClicked: pageController.cancelCountdown()
                    }
                }

                CameraButton {
                    objectName: "recordingTeleprompterReset"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "restart_alt"
                    toolTip: "重置提词器"
                    onClicked: pageController.resetTeleprompter()
                }
            }
        }
    }
}
