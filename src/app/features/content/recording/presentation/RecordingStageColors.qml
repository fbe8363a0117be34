import QtQuick
import Corvadi

// The colours of the recording page, which is dark in both themes, like a camera.
QtObject {
    readonly property color background: Theme.darkColors.sidebar
    readonly property color text: Theme.darkColors.textPrimary
    readonly property color dimText: Theme.darkColors.textSecondary
    // Behind the controls that stand over the camera.
    readonly property color veil: Qt.rgba(Theme.darkColors.background.r, Theme.darkColors.background.g,
                                          Theme.darkColors.background.b, 0.72)
}
