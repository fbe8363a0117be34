import QtQuick
import Corvadi

// A round, translucent dark icon button over the camera; without an action it is disabled.
AppIconButton {
    readonly property RecordingStageColors stage: RecordingStageColors {}

    size: 44
    iconColor: stage.text
    fillColor: stage.veil
}
