import QtQuick
import Corvadi

// A month calendar in a dialog. `openOn(date)` shows the month of that day with it selected;
// tapping a day picks it at once, and the arrow keys move the selection, which Enter or "确定"
// picks. `picked(date)` reports the day as an ISO text ("2026-03-05"); Escape, a tap outside and
// "取消" close it with no change. Days outside `minimumDate`..`maximumDate` cannot be chosen.
AppDialog {
    id: control

    property alias minimumDate: calendar.minimumDate
    property alias maximumDate: calendar.maximumDate

    signal picked(string date)

    function openOn(date) {
        calendar.selectedDate = date
        open()
    }

    function pick(date) {
        accept()
        picked(date)
    }

    title: "选择日期"
    contentColumnWidth: 7 * 44
    primaryText: "确定"
    onPrimaryTriggered: pick(calendar.selectedDate)

    MonthCalendar {
        id: calendar
    }

    Item {
        width: parent.width
        height: 40

        AppIconButton {
            objectName: "previousMonth"
            anchors.left: parent.left
            iconName: "chevron_left"
            toolTip: "上个月"
            enabled: calendar.canShowPreviousMonth
            onClicked: calendar.showPreviousMonth()
        }

        AppText {
            objectName: "monthTitle"
            anchors.centerIn: parent
            role: Theme.typography.titleMedium
            text: calendar.monthTitle
        }

        AppIconButton {
            objectName: "nextMonth"
            anchors.right: parent.right
            iconName: "chevron_right"
            toolTip: "下个月"
            enabled: calendar.canShowNextMonth
            onClicked: calendar.showNextMonth()
        }
    }

    FocusScope {
        id: days
        objectName: "calendarDays"
        width: parent.width
        height: grid.height
        focus: true
        activeFocusOnTab: true

        Keys.onLeftPressed: calendar.moveSelection(-1)
        Keys.onRightPressed: calendar.moveSelection(1)
        Keys.onUpPressed: calendar.moveSelection(-7)
        Keys.onDownPressed: calendar.moveSelection(7)

        Grid {
            id: grid
            columns: 7

            Repeater {
                model: ["一", "二", "三", "四", "五", "六", "日"]

                AppText {
                    required property string modelData
                    width: 44
                    height: 32
                    horizontalAlignment: Text.AlignHCenter
                    role: Theme.typography.labelMedium
                    text: modelData
                    color: Theme.colors.textTertiary
                }
            }

            // The day cells exist only while the picker shows: every editor holds a closed picker,
            // and six weeks of cells in each would make every page that has one slow to open.
            Repeater {
                model: control.visible ? calendar.cells : []

                Rectangle {
                    id: cell

                    required property var modelData

                    objectName: "day_" + modelData.date
                    width: 44
                    height: 40
                    radius: height / 2
                    color: modelData.selected ? Theme.colors.brand
                         : dayArea.containsMouse && modelData.selectable ? Theme.colors.fill : "transparent"
                    border.width: modelData.selected && days.activeFocus ? 2 : 0
                    border.color: Theme.colors.brandSoft

                    AppText {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.day
                        color: cell.modelData.selected ? Theme.colors.onBrand
                             : !cell.modelData.selectable ? Theme.colors.textTertiary
                             : cell.modelData.inMonth ? Theme.colors.textPrimary : Theme.colors.textSecondary
                        opacity: cell.modelData.selectable ? 1 : 0.5
                    }

                    MouseArea {
                        id: dayArea
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: cell.modelData.selectable
                        onClicked: control.pick(cell.modelData.date)
                    }
                }
            }
        }
    }
}
