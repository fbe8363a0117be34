import QtQuick
import Corvadi

// The application root: the main window, its theme and its notice host. The routed page sits
// inside the focus guard: the login page until the user is signed in, then (until routes exist)
// an empty themed page.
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

        Loader {
            anchors.fill: parent
            sourceComponent: SignInGate.signedIn ? signedInPage : loginPage
        }
    }

    Component {
        id: loginPage
        LoginPage { controller: SignInGate.loginPage }
    }

    Component {
        id: signedInPage
        Item { objectName: "signedInPage" }
    }

    NoticeBar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        maximumWidth: Math.min(560, window.width - 32)
    }
}
