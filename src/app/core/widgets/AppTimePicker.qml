import QtQuick
import Corvadi

// An hour and a minute in a dialog. `openOn(hour, minute)` shows them; "确定" or Enter reports
// `picked(hour, minute)`; Escape, a tap outside and "取消" close it with no change.
AppDialog {
    id: control

    property int hour: 0
    property int minute: 0

    signal picked(int hour, int minute)

    function openOn(startHour, startMinute) {
        hour = startHour
        minute = startMinute
        open()
    }

    // "00" to count - 1 as { label, value }.
    function twoDigitChoices(count) {
        const choices = []
        for (let value = 0; value < count; ++value)
            choices.push({ label: (value < 10 ? "0" : "") + value, value: value })
        return choices
    }

    title: "选择时间"
    contentColumnWidth: 320
    primaryText: "确定"
    onPrimaryTriggered: {
        accept()
        picked(hour, minute)
    }

    Row {
        width: parent.width
        spacing: Theme.spacing.lg

        AppComboBox {
            objectName: "timePickerHour"
            width: (parent.width - parent.spacing) / 2
            label: "时"
            model: control.twoDigitChoices(24)
            value: control.hour
            onChosen: (value) => control.hour = value
        }

        AppComboBox {
            objectName: "timePickerMinute"
            width: (parent.width - parent.spacing) / 2
            label: "分"
            model: control.twoDigitChoices(60)
            value: control.minute
            onChosen: (value) => control.minute = value
        }
    }
}
