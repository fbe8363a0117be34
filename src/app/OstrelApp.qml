import QtQuick
import QtQuick.Templates as T
import Corvadi

// The application root: the main window, its theme and its notice host. The router's full-window
// pages (the login page, the shell with its branches, and the pages outside the shell) sit inside
// the focus guard.
Window {
    id: window

    objectName: "ostrelApp"
    title: "Corvadi"
    width: 1200
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    color: Theme.colors.background

    FocusGuard {
        id: routedPage
        objectName: "routedPage"
        anchors.fill: parent

        RouteStackView {
            anchors.fill: parent
            stack: Router.pages
        }
    }

    // In the overlay above every dialog and full-window page, so a notice about what is open there
    // is seen; it is open only while a notice shows.
    T.Popup {
        parent: T.Overlay.overlay
        x: (window.width - width) / 2
        y: window.height - height - 24
        z: 1000
        padding: 0
        closePolicy: T.Popup.NoAutoClose
        visible: Notices.showing || bar.opacity > 0
        background: null
        contentItem: NoticeBar {
            id: bar
            maximumWidth: Math.min(560, window.width - 32)
        }
    }
}
