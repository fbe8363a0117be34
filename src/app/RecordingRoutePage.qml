import QtQuick
import Corvadi

// The recording page as the route shows it: leaving it goes back to where it was opened from.
RecordingModePage {
    onCloseRequested: Router.pop()
}
