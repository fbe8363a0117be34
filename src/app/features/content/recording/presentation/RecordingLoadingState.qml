import QtQuick
import Corvadi

// Progress while the script, the permissions or the camera are being prepared.
Column {
    id: view

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}

    objectName: "recordingLoading"
    spacing: Theme.spacing.lg
    topPadding: (height - implicitHeight) / 2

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
