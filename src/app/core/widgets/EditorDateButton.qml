import QtQuick
import Corvadi

// A date of an editor: a button with the label and the chosen day ("开始日期：2026.3.5") that opens
// the date picker (from 1 January 2020 to 1 January 2100), and beside it, while a day is chosen, a
// button that clears it. Days travel as ISO texts.
Row {
    id: row

    property string label
    property string valueText
    property bool hasValue: false
    // The day the picker opens on.
    property string pickerDate

    signal picked(string date)
    signal cleared()

    spacing: 4

    AppButton {
        objectName: row.objectName.length > 0 ? row.objectName + "Button" : ""
        width: Math.min(implicitWidth, row.width - (clearButton.visible ? clearButton.width + row.spacing : 0))
        variant: AppButton.Outlined
        iconName: "calendar_today"
        text: row.label + "：" + row.valueText
        onClicked: picker.openOn(row.pickerDate)
    }

    AppIconButton {
        id: clearButton
        objectName: row.objectName.length > 0 ? row.objectName + "Clear" : ""
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        toolTip: "清除" + row.label
        visible: row.hasValue
        onClicked: row.cleared()
    }

    AppDatePicker {
        id: picker
        minimumDate: "2020-01-01"
        maximumDate: "2100-01-01"
        onPicked: date => row.picked(date)
    }
}
