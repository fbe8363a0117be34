import QtQuick
import Corvadi

// Asks one question: a title, a plain-text message, "取消" (or the question's own no) and a confirm
// button (in the error colour for a destructive action). `answered` reports true only for the confirm button or Enter;
// "取消", Escape and a tap outside answer false. Bound to a controller's `host`
// (`AppConfirmDialog { host: controller.confirmation }`), it shows the host's question when the
// host asks, closes when the host stops waiting, and gives the host its answer.
AppDialog {
    id: control

    property ConfirmationHost host: null
    property string message: host ? host.question.message : ""
    property string confirmText: host ? host.question.confirmText : "确定"
    property bool destructive: host ? host.question.destructive : false

    signal answered(bool yes)

    function reply(yes) {
        answered(yes)
        if (host)
            host.finish(yes)
    }

    title: host ? host.question.title : ""
    contentColumnWidth: 400
    primaryText: confirmText
    cancelText: host ? host.question.cancelText : "取消"
    primaryDestructive: destructive
    onPrimaryTriggered: accept()
    onAccepted: reply(true)
    onRejected: reply(false)

    Connections {
        target: control.host
        function onOpened() { control.open() }
        function onClosed() { control.close() }
    }

    AppText {
        objectName: "confirmMessage"
        width: parent.width
        text: control.message
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
    }
}
