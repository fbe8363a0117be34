import QtQuick
import Corvadi

// A failure, centred, with its sentence and one row of buttons: back, the system settings when
// they can help, and retry.
Item {
    id: view

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}

    objectName: "recordingFailure"

    Column {
        objectName: "recordingFailureContent"
        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.spacing.lg

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "videocam_off"
            size: 48
            color: Theme.colors.error
        }

        AppText {
            objectName: "recordingFailureText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, view.width - 2 * Theme.spacing.xxl)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.controller.failureText
            color: view.stage.text
        }

        Row {
            objectName: "recordingFailureActions"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.md

            AppButton {
                objectName: "recordingFailureBack"
                anchors.verticalCenter: parent.verticalCenter
                variant: AppButton.Outlined
                colors: Theme.darkColors
                text: "返回"
                onClicked: view.controller.requestExit()
            }

            AppButton {
                objectName: "recordingOpenSettings"
                anchors.verticalCenter: parent.verticalCenter
                visible: view.controller.viewModel.canOpenSettings
                variant: AppButton.Outlined
                colors: Theme.darkColors
                text: "打开系统设置"
                onClicked: view.controller.openSystemSettings()
            }

            AppButton {
                objectName: "recordingRetry"
                anchors.verticalCenter: parent.verticalCenter
                text: "重试"
                onClicked: view.controller.refresh()
            }
        }
    }
}
