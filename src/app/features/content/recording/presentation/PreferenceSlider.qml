import QtQuick
import Corvadi

// One setting of the recording section: its label at the left and its value text at the right
// above a slider with `divisions` equal steps between `from` and `to`.
Column {
    id: row

    property string label
    property string valueText
    property real value
    property real from
    property real to
    property int divisions: 1
    signal moved(real value)

    spacing: 2

    Item {
        width: parent.width
        height: labelText.height

        AppText {
            id: labelText
            anchors.left: parent.left
            text: row.label
        }

        AppText {
            objectName: row.objectName.length > 0 ? row.objectName + "Value" : ""
            anchors.right: parent.right
            text: row.valueText
            color: Theme.colors.textSecondary
        }
    }

    AppSlider {
        objectName: row.objectName.length > 0 ? row.objectName + "Slider" : ""
        width: parent.width
        from: row.from
        to: row.to
        stepSize: (row.to - row.from) / row.divisions
        value: row.value
        valueText: row.valueText
        onMoved: row.moved(value)
    }
}
