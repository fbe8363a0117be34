import QtQuick
import Corvadi

// Asks before a record is deleted: "取消" (or Escape, or a tap outside) keeps it, "删除" in the error
// colour reports `confirmed` with the id it was asked about.
AppConfirmDialog {
    id: dialog

    property string targetId

    signal confirmed(string targetId)

    function ask(id, question) {
        targetId = id
        if (question !== undefined)
            message = question
        open()
    }

    confirmText: "删除"
    destructive: true
    onAnswered: yes => {
        if (yes)
            dialog.confirmed(dialog.targetId)
    }
}
