import QtQuick
import Corvadi

// Progress, centred, while the script, the permissions or the camera are being prepared.
Item {
    id: view

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}

    objectName: "recordingLoading"

    Column {
        objectName: "recordingLoadingContent"
        anchors.centerIn: parent
        width: parent.width
        spacing: Theme.spacing.lg

        AppBusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
            trackColor: "transparent"
        }

        AppText {
            objectName: "recordingLoadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.controller.loadingText
            color: view.stage.text
        }
    }
}
