import QtQuick
import Corvadi

// One reading-area setting: icon, a label in a fixed column so the sliders line up, the slider.
Row {
    id: displaySlider

    required property string iconName
    required property string label
    property alias from: slider.from
    property alias to: slider.to
    property alias value: slider.value
    readonly property RecordingStageColors stage: RecordingStageColors {}
    readonly property real labelWidth: 64
    signal moved(real value)

    spacing: Theme.spacing.sm
    height: 40

    AppIcon {
        id: displayIcon
        anchors.verticalCenter: parent.verticalCenter
        name: displaySlider.iconName
        color: displaySlider.stage.text
    }

    AppText {
        anchors.verticalCenter: parent.verticalCenter
        width: displaySlider.labelWidth
        text: displaySlider.label
        color: displaySlider.stage.text
    }

    AppSlider {
        id: slider
        objectName: displaySlider.objectName.length > 0 ? displaySlider.objectName + "Slider" : ""
        anchors.verticalCenter: parent.verticalCenter
        width: displaySlider.width - displayIcon.width - displaySlider.labelWidth - 2 * displaySlider.spacing
        trackColor: Theme.darkColors.strongBorder
        onMoved: displaySlider.moved(value)
    }
}
