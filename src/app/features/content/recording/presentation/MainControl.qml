import QtQuick
import QtQuick.Templates as T
import Corvadi

// The round main control: records (light, with a red dot) or stops (red, with a light square).
// Space, Return and Enter press it; focused, it shows a ring.
T.AbstractButton {
    id: mainControl

    required property RecordingModePageController controller
    readonly property bool recording: controller.recording
    readonly property RecordingStageColors stage: RecordingStageColors {}

    objectName: "recording-main-control"
    implicitWidth: 72
    implicitHeight: 72
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true
    Accessible.role: Accessible.Button
    Accessible.name: recording ? "停止录制" : "开始录制"
    enabled: !controller.stopping
    onClicked: controller.pressMainControl()

    background: Rectangle {
        radius: width / 2
        color: mainControl.recording ? Theme.colors.error : mainControl.stage.text
        border.width: 4
        border.color: mainControl.recording ? mainControl.stage.text : Theme.colors.error
        opacity: mainControl.enabled ? 1 : 0.6

        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.brand
            visible: mainControl.visualFocus
        }
    }

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: mainControl.recording ? "stop" : "fiber_manual_record"
            size: 32
            color: mainControl.recording ? mainControl.stage.text : Theme.colors.error
        }
    }
}
