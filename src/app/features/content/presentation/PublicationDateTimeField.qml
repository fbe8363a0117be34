import QtQuick
import Corvadi

// A date and time of a publication editor: the value in local time or "未设置"; the clock button
// asks for the day and then the time (dismissing either keeps the value), the close button clears.
AppPickerField {
    id: field

    required property PublicationTimeField time
    property var start: ({})
    property string pickedDate

    label: time.label
    text: time.text
    pickIconName: "schedule"
    pickToolTip: "选择" + time.label
    clearable: time.hasValue
    clearToolTip: "清除" + time.label
    onPickRequested: {
        start = time.pickerStart()
        datePicker.openOn(start.date)
    }
    onClearRequested: time.clear()

    AppDatePicker {
        id: datePicker
        objectName: field.objectName.length > 0 ? field.objectName + "Date" : ""
        minimumDate: "2020-01-01"
        maximumDate: "2100-01-01"
        onPicked: (date) => {
            field.pickedDate = date
            timePicker.openOn(field.start.hour, field.start.minute)
        }
    }

    AppTimePicker {
        id: timePicker
        objectName: field.objectName.length > 0 ? field.objectName + "Time" : ""
        onPicked: (hour, minute) => field.time.pick(field.pickedDate, hour, minute)
    }
}
