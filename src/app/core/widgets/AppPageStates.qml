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

    // PageController::State, in its order.
    readonly property int loadingState: 0
    readonly property int failureState: 1
    readonly property int emptyState: 2
    readonly property int contentState: 3

    readonly property int shown: controller.state
    readonly property bool showsContent: shown === contentState
    readonly property alias loadingBar: progress
    readonly property alias failureCard: failureView
    readonly property alias emptyCard: emptyView

    visible: !showsContent

    AppProgressBar {
        id: progress
        width: parent.width
        indeterminate: true
        visible: states.shown === states.loadingState
    }

    AppStateCard {
        id: failureView
        width: parent.width
        iconName: "error_outline"
        iconColor: Theme.colors.error
        title: states.failureText
        actionText: "重试"
        visible: states.shown === states.failureState
        onActionTriggered: states.controller.refresh()
    }

    AppStateCard {
        id: emptyView
        width: parent.width
        visible: states.shown === states.emptyState
    }
}
