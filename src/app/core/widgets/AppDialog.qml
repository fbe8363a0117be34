import QtQuick
import QtQuick.Templates as T
import Corvadi

// A modal dialog over the whole window: a title, content that scrolls when it does not fit, and an
// action row with "取消" and a primary button. Escape, a tap outside and "取消" reject it (no result);
// Enter or the primary button emit `primaryTriggered`, and the owner decides whether to `accept()`
// (a form validates first). Content items take Tab order from their order in `content`. When it
// closes, the item that had the keyboard focus before it opened has it again. Bound to an awaited
// `host` (a page controller's DialogHost), it opens when the host asks, closes when the host stops
// waiting, and gives the host its answer: accepted or not.
T.Dialog {
    id: control

    // The width of the content column; forms use 480.
    property real contentColumnWidth: 480
    property string primaryText: "确定"
    // Empty for a dialog whose one action is the primary button.
    property string cancelText: "取消"
    property bool primaryEnabled: true
    property bool primaryDestructive: false
    property bool primaryBusy: false
    property DialogHostBase host: null
    default property alias content: column.data

    signal primaryTriggered()

    function triggerPrimary() {
        if (primaryEnabled && !primaryBusy)
            primaryTriggered()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    PopupFocusReturn.enabled: true

    leftMargin: AppLayout.dialogSideMargin(parent ? parent.width : 0)
    rightMargin: leftMargin
    topMargin: Theme.spacing.xxl
    bottomMargin: Theme.spacing.xxl

    readonly property real availableWindowWidth: parent ? parent.width - leftMargin - rightMargin : contentColumnWidth
    readonly property real availableWindowHeight: parent ? parent.height - topMargin - bottomMargin : 0

    width: Math.min(contentColumnWidth + leftPadding + rightPadding, availableWindowWidth)
    height: Math.min(implicitHeight, availableWindowHeight)
    implicitHeight: topPadding + bottomPadding + titleLabel.implicitHeight + Theme.spacing.lg + column.implicitHeight
                    + Theme.spacing.xxl + actions.implicitHeight
    padding: Theme.spacing.xxl

    onAccepted: {
        if (host)
            host.finish(true)
    }
    onRejected: {
        if (host)
            host.finish(false)
    }

    contentItem: FocusScope {
        id: scope
        focus: true

        Connections {
            target: control.host
            function onOpened() { control.open() }
            function onClosed() { control.close() }
        }

        Keys.onReturnPressed: control.triggerPrimary()
        Keys.onEnterPressed: control.triggerPrimary()

        AppText {
            id: titleLabel
            objectName: "dialogTitle"
            width: parent.width
            role: Theme.typography.titleLarge
            text: control.title
            elide: Text.ElideRight
        }

        Flickable {
            id: scroller
            objectName: "dialogScroller"
            y: titleLabel.height + Theme.spacing.lg
            width: parent.width
            height: parent.height - y - actions.height - Theme.spacing.xxl
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: contentHeight > height

            Column {
                id: column
                width: scroller.width
                spacing: Theme.spacing.lg
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: Theme.spacing.sm

            AppButton {
                objectName: "dialogCancel"
                variant: AppButton.Text
                text: control.cancelText
                visible: text.length > 0
                onClicked: control.reject()
            }

            AppButton {
                objectName: "dialogPrimary"
                text: control.primaryText
                destructive: control.primaryDestructive
                busy: control.primaryBusy
                enabled: control.primaryEnabled
                onClicked: control.triggerPrimary()
            }
        }
    }

    background: Rectangle {
        radius: Theme.radii.dialog
        color: Theme.colors.elevatedSurface
        border.width: 1
        border.color: Theme.colors.border
    }

    T.Overlay.modal: Rectangle {
        color: Theme.scrim
    }
}
