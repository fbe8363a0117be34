import QtQuick
import Corvadi

// The capture layout: the script over the camera, the way back, the camera switch, the countdown
// and the control panel.
Item {
    id: layout

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}

    objectName: "recordingCamera"

    TeleprompterView {
        anchors.fill: parent
        anchors.topMargin: Theme.spacing.xs
        anchors.bottomMargin: 150
        script: layout.controller.viewModel.script
        preferences: layout.controller.preferences
        controller: layout.controller.teleprompter
    }

    CameraButton {
        objectName: "close-recording-mode"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: Theme.spacing.lg
        iconName: "arrow_back"
        toolTip: "返回"
        onClicked: layout.controller.requestExit()
    }

    CameraButton {
        objectName: "switch-recording-camera"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacing.lg
        iconName: "cameraswitch"
        toolTip: "切换前后摄像头"
        enabled: false
    }

    Rectangle {
        anchors.fill: parent
        visible: layout.controller.countingDown
        color: Theme.scrim

        AppText {
            objectName: "recording-countdown"
            anchors.centerIn: parent
            text: layout.controller.viewModel.countdownRemaining.toString()
            color: layout.stage.text
            font.pixelSize: 96
            font.weight: Font.Bold
            lineHeight: 110
        }
    }

    RecordingControlPanel {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 640)
        controller: layout.controller
    }
}
