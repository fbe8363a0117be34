import QtQuick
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

    NoticeBar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        maximumWidth: Math.min(560, window.width - 32)
    }
}
