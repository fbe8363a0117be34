import QtQuick
import Corvadi

// A field whose value is chosen in a picker rather than typed (a date, a time): filled, corners 10,
// the label at its top edge over the value text, then a round button that asks for the picker and,
// while `clearable`, one that clears. The owner opens its picker and formats `text`.
Rectangle {
    id: field

    property string label
    property string text
    property string pickIconName: "calendar_today"
    property string pickToolTip
    property bool clearable: false
    property string clearToolTip

    signal pickRequested()
    signal clearRequested()

    implicitWidth: 240
    implicitHeight: 56
    radius: Theme.radii.control
    color: Theme.colors.fill
    border.width: 1
    border.color: Theme.colors.border
    opacity: enabled ? 1 : 0.6

    AppText {
        x: 16
        y: 6
        width: buttons.x - x - 4
        height: 16
        role: Theme.typography.labelMedium
        text: field.label
        color: Theme.colors.textSecondary
        elide: Text.ElideRight
    }

    AppText {
        objectName: field.objectName.length > 0 ? field.objectName + "Text" : ""
        x: 16
        y: 24
        width: buttons.x - x - 4
        height: 24
        role: Theme.typography.bodyLarge
        text: field.text
        elide: Text.ElideRight
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.xs
        anchors.verticalCenter: parent.verticalCenter

        AppIconButton {
            objectName: field.objectName.length > 0 ? field.objectName + "Pick" : ""
            iconName: field.pickIconName
            toolTip: field.pickToolTip
            onClicked: field.pickRequested()
        }

        AppIconButton {
            objectName: field.objectName.length > 0 ? field.objectName + "Clear" : ""
            iconName: "close"
            toolTip: field.clearToolTip
            visible: field.clearable
            onClicked: field.clearRequested()
        }
    }
}
