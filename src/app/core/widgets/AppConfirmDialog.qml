import QtQuick
import Corvadi

// Asks one question: a title, a plain-text message, "取消" and a confirm button (in the error
// colour for a destructive action). `answered` reports true only for the confirm button or Enter;
// "取消", Escape and a tap outside answer false.
AppDialog {
    id: control

    property string message
    property string confirmText: "确定"
    property bool destructive: false

    signal answered(bool yes)

    contentColumnWidth: 400
    primaryText: confirmText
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
