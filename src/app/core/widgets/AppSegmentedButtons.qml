import QtQuick
import QtQuick.Templates as T
import Corvadi

// A single-choice row of joined segments. `options` is a list of {label, value}; the segment whose
// value equals `currentValue` is selected; choosing one emits `chosen(value)`.
Row {
    id: group

    property var options: []
    property var currentValue
    signal chosen(var value)

    spacing: 0

    Repeater {
        model: group.options

        T.AbstractButton {
            id: segment

            required property var modelData
            required property int index
            readonly property bool selected: modelData.value === group.currentValue

            objectName: group.objectName.length > 0 ? group.objectName + "Segment" + index : ""
            implicitWidth: Math.max(72, label.implicitWidth + 32)
            implicitHeight: 40
            focusPolicy: Qt.StrongFocus
            checkable: false
            text: modelData.label
            onClicked: group.chosen(modelData.value)

            contentItem: AppText {
                id: label
                role: Theme.typography.labelLarge
                text: segment.text
                horizontalAlignment: Text.AlignHCenter
                color: segment.selected ? Theme.colors.textPrimary : Theme.colors.textSecondary
            }

            background: Rectangle {
                // Joined segments share their inner borders.
                x: segment.index === 0 ? 0 : -1
                width: parent.width + (segment.index === 0 ? 0 : 1)
                height: parent.height
                radius: 10
                color: segment.selected ? Theme.colors.brandSoft : "transparent"
                border.width: 1
                border.color: segment.visualFocus ? Theme.colors.brand : Theme.colors.strongBorder
            }
        }
    }
}
