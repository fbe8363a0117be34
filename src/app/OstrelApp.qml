import QtQuick
import Corvadi

// The application root: the main window, its theme and its notice host. The routed page sits
// inside the focus guard; until routes exist it is an empty themed page.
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
    }

    NoticeBar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        maximumWidth: Math.min(560, window.width - 32)
    }
}
