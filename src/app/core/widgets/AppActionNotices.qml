import QtQuick
import Corvadi

// Shows how the target controller's actions end: a failure's sentence as a problem notice, a
// success's sentence as a plain one. A failure without a sentence (a form that marks its own
// fields) shows nothing.
Connections {
    function onActionFinished(outcome) {
        if (outcome.failureText.length > 0)
            Notices.show(outcome.failureText, true)
        else if (outcome.successText.length > 0)
            Notices.show(outcome.successText, false)
    }
}
