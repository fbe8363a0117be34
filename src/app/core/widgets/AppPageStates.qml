import QtQuick
import Corvadi

// What a page shows in place of its content, from its controller's `state`: the loading bar while
// loading, the failure card (the error icon, `failureText` and "重试", which calls the
// controller's `refresh()`) after a failed load, and the empty card, whose icon, texts and action
// the page sets through `emptyCard`. Nothing while the content shows. The one place that reads the
// controller's states.
Column {
    id: states

    required property QtObject controller
    property string failureText

    readonly property int shown: controller.state
    readonly property bool showsContent: shown === PageController.Content
    readonly property alias loadingBar: progress
    readonly property alias failureCard: failureView
    readonly property alias emptyCard: emptyView

    visible: !showsContent

    AppProgressBar {
        id: progress
        width: parent.width
        indeterminate: true
        visible: states.shown === PageController.Loading
    }

    AppStateCard {
        id: failureView
        width: parent.width
        iconName: "error_outline"
        iconColor: Theme.colors.error
        title: states.failureText
        actionText: "重试"
        visible: states.shown === PageController.Failure
        onActionTriggered: states.controller.refresh()
    }

    AppStateCard {
        id: emptyView
        width: parent.width
        visible: states.shown === PageController.Empty
    }
}
