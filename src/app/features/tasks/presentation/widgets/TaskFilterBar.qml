import QtQuick
import Corvadi

// The four filters as one segmented choice that scrolls sideways when it does not fit; under it,
// while the date filter is on, the day navigator.
Column {
    id: bar

    required property TasksPageController controller

    signal pickDateRequested()

    spacing: 12

    Flickable {
        width: bar.width
        height: segments.implicitHeight
        contentWidth: segments.implicitWidth
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        AppSegmentedButton {
            id: segments
            objectName: "taskFilter"
            options: bar.controller.filterChoices
            value: bar.controller.filter
            onActivated: (filter) => bar.controller.chooseFilter(filter)
        }
    }

    Row {
        objectName: "dateNavigator"
        spacing: 8
        visible: bar.controller.showsDateNavigator

        AppIconButton {
            objectName: "previousDay"
            size: 48
            outlined: true
            iconName: "chevron_left"
            toolTip: "前一天"
            enabled: !bar.controller.tasks.isLoading
            onClicked: bar.controller.tasks.showPreviousDate()
        }

        AppButton {
            objectName: "selectedDay"
            variant: AppButton.Outlined
            iconName: "calendar_today"
            text: bar.controller.selectedDateLabel
            enabled: !bar.controller.tasks.isLoading
            onClicked: bar.pickDateRequested()
        }

        AppIconButton {
            objectName: "nextDay"
            size: 48
            outlined: true
            iconName: "chevron_right"
            toolTip: "后一天"
            enabled: !bar.controller.tasks.isLoading
            onClicked: bar.controller.tasks.showNextDate()
        }
    }
}
