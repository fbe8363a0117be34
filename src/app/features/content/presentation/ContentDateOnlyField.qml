import QtQuick
import Corvadi

// A day in a field's frame: the label on top, the day ("2025-03-07", or "未设置"), a button that
// opens the date picker (1 January 2020 to 1 January 2100) and, while there is a day, one that
// clears it. Days travel as ISO texts.
Item {
    id: field

    property string label
    property string valueText
    property bool hasValue: false
    // The day the picker opens on.
    property string pickerDate

    signal picked(string date)
    signal cleared()

    implicitWidth: 240
    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        radius: Theme.radii.control
        color: Theme.colors.fill
        border.width: 1
        border.color: Theme.colors.border
    }

    AppText {
        x: 16
        y: 6
        width: field.width - 32
        role: Theme.typography.labelMedium
        color: Theme.colors.textSecondary
        text: field.label
        elide: Text.ElideRight
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter

        AppIconButton {
            objectName: field.objectName.length > 0 ? field.objectName + "Pick" : ""
            iconName: "calendar_today"
            toolTip: "选择日期"
            onClicked: picker.openOn(field.pickerDate)
        }

        AppIconButton {
            objectName: field.objectName.length > 0 ? field.objectName + "Clear" : ""
            iconName: "close"
            toolTip: "清除日期"
            visible: field.hasValue
            onClicked: field.cleared()
        }
    }

    AppText {
        objectName: field.objectName.length > 0 ? field.objectName + "Text" : ""
        x: 16
        y: 24
        width: buttons.x - x - 4
        role: Theme.typography.bodyLarge
        text: field.valueText
        elide: Text.ElideRight
    }

    AppDatePicker {
        id: picker
        minimumDate: "2020-01-01"
        maximumDate: "2100-01-01"
        onPicked: date => field.picked(date)
    }
}
