import QtQuick
import Corvadi

// The full-window page of "/content/:contentId/record": one view per state of its controller —
// progress, the notice that built-in capture is not available here, a failure with its way back,
// or the capture layout with the script over the camera, the countdown and the recording controls.
// It is dark in both themes, like a camera. Escape asks for the way back as the back buttons do;
// `closeRequested` asks the route to close (no result).
Rectangle {
    id: page

    required property RecordingModePageController controller
    readonly property RecordingStageColors stage: RecordingStageColors {}
    signal closeRequested()

    objectName: "recordingModePage"
    color: stage.background

    Connections {
        target: page.controller

        function onCloseRequested() { page.closeRequested() }
    }

    AppActionNotices {
        target: page.controller
    }

    Connections {
        target: Qt.application
        function onStateChanged() { page.controller.handleLifecycleState(Qt.application.state) }
    }

    Shortcut {
        sequence: "Escape"
        enabled: page.visible && !exitDialog.visible
        onActivated: page.controller.requestExit()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (page.controller.state) {
            case PageController.Failure:
                return page.controller.unsupported ? unsupportedState : failureState
            case PageController.Content:
                return page.controller.reviewing ? null : cameraLayout
            default:
                return loadingState
            }
        }
    }

    Component {
        id: loadingState
        RecordingLoadingState { controller: page.controller }
    }

    Component {
        id: unsupportedState
        RecordingUnsupportedState { controller: page.controller }
    }

    Component {
        id: failureState
        RecordingFailureState { controller: page.controller }
    }

    Component {
        id: cameraLayout
        RecordingCameraLayout { controller: page.controller }
    }

    AppConfirmDialog {
        id: exitDialog
        objectName: "recordingExitDialog"
        host: page.controller.confirmation
    }
}
