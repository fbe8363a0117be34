import QtQuick
import Corvadi

// An icon, a minus button, the value and a plus button, light on the stage.
Row {
    id: adjust

    required property string adjustId
    required property string iconName
    required property string valueText
    readonly property RecordingStageColors stage: RecordingStageColors {}
    signal decreased()
    signal increased()

    spacing: Theme.spacing.xs
    height: 40

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: adjust.iconName
        color: adjust.stage.text
    }

    AppIconButton {
        objectName: "teleprompter-" + adjust.adjustId + "-minus"
        anchors.verticalCenter: parent.verticalCenter
        size: 32
        iconName: "remove"
        iconColor: adjust.stage.text
        fillColor: "transparent"
        onClicked: adjust.decreased()
    }

    AppText {
        objectName: "teleprompter-" + adjust.adjustId + "-value"
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        horizontalAlignment: Text.AlignHCenter
        text: adjust.valueText
        color: adjust.stage.text
    }

    AppIconButton {
        objectName: "teleprompter-" + adjust.adjustId + "-plus"
        anchors.verticalCenter: parent.verticalCenter
        size: 32
        iconName: "add"
        iconColor: adjust.stage.text
        fillColor: "transparent"
        onClicked: adjust.increased()
    }
}
