import QtQuick
import Corvadi

// Root of the teleprompter panel's engine: always dark, no database. It shows the waiting text
// until a session arrives, then the reading page. The host makes the window a frameless floating
// panel, so its bottom-right corner resizes it.
Window {
    id: window

    required property TeleprompterWindowAppController app

    objectName: "teleprompterWindowApp"
    title: "Corvadi"
    width: 460
    height: 680
    color: Theme.colors.background

    Loader {
        anchors.fill: parent
        sourceComponent: window.app.hasSession ? readingPage : waitingState
    }

    Component {
        id: waitingState

        AppText {
            objectName: "teleprompterWaiting"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            padding: 24
            text: window.app.waitingText
            color: Theme.darkColors.textPrimary
        }
    }

    Component {
        id: readingPage

        TeleprompterWindowPage {
            controller: window.app.page
            clickThrough: window.app.clickThrough
            onCloseRequested: window.app.close()
            onClickThroughToggled: (enabled) => window.app.setClickThrough(enabled)
        }
    }

    AppIcon {
        objectName: "teleprompterResizeGrip"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        name: "south_east"
        size: 16
        color: Theme.darkColors.textTertiary

        DragHandler {
            target: null
            cursorShape: Qt.SizeFDiagCursor
            onActiveChanged: {
                if (active)
                    window.startSystemResize(Qt.RightEdge | Qt.BottomEdge)
            }
        }
    }
}
