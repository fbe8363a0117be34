import QtQuick
import Corvadi

// The notice, centred, that built-in capture is not available here, with the way back.
Item {
    id: view

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}

    objectName: "recordingUnsupported"

    Column {
        objectName: "recordingUnsupportedContent"
        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.spacing.lg

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "smartphone"
            size: 48
            color: view.stage.text
        }

        AppText {
            objectName: "recordingUnsupportedText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "当前内置拍摄模式仅支持 iPhone。"
            color: view.stage.text
        }

        AppButton {
            objectName: "recordingUnsupportedBack"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: AppButton.Outlined
            colors: Theme.darkColors
            text: "返回"
            onClicked: view.controller.requestExit()
        }
    }
}
