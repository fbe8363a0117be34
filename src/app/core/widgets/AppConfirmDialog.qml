import QtQuick
import Corvadi

// Asks one question: a title, a plain-text message, "取消" (or the question's own no) and a confirm
// button (in the error colour for a destructive action). `answered` reports true only for the
// confirm button or Enter; "取消", Escape and a tap outside answer false. Bound to a controller's
// ConfirmationHost (`AppConfirmDialog { host: controller.confirmation }`), it shows the host's
// question when the host asks, closes when the host stops waiting, and gives the host its answer.
AppDialog {
    id: control

    readonly property ConfirmationHost confirmation: host
    property string message: confirmation ? confirmation.question.message : ""
    property string confirmText: confirmation ? confirmation.question.confirmText : "确定"
    property bool destructive: confirmation ? confirmation.question.destructive : false

    signal answered(bool yes)

    title: confirmation ? confirmation.question.title : ""
    contentColumnWidth: 400
    primaryText: confirmText
    cancelText: confirmation ? confirmation.question.cancelText : "取消"
    primaryDestructive: destructive
    onPrimaryTriggered: accept()
    onAccepted: answered(true)
    onRejected: answered(false)

    AppText {
        objectName: "confirmMessage"
        width: parent.width
        text: control.message
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
    }
}
