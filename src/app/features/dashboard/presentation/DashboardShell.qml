import QtQuick
import QtQuick.Layouts
import Corvadi

// The frame around the six branch pages of the signed-in app: the sidebar (expanded from 1120,
// a rail from 720, below that a drawer behind a round menu button, offered only while the branch
// on screen shows its root page) and the branch pages, each branch on a stack of its own. Until a
// user is signed in it shows only a progress indicator. A failed sign-out shows a notice.
Rectangle {
    id: shell

    required property ShellNavigation navigation
    required property DashboardShellController controller

    readonly property bool compact: AppLayout.isCompact(width)
    readonly property bool wide: width >= 1120
    readonly property bool offersDrawer: compact && navigation.atBranchRoot

    objectName: "dashboardShell"
    color: Theme.colors.background

    AppActionNotices {
        target: shell.controller
    }

    onOffersDrawerChanged: {
        if (!offersDrawer)
            drawer.close()
    }

    Item {
        anchors.fill: parent
        visible: shell.controller.signedIn

        ShellSidebar {
            id: sidebar
            objectName: "shellSidebar"
            height: parent.height
            visible: !shell.compact
            expanded: shell.wide
            controller: shell.controller
            onDestinationChosen: index => shell.controller.selectDestination(index)
        }

        Rectangle {
            id: divider
            x: sidebar.width
            width: 1
            height: parent.height
            color: Theme.colors.border
            visible: !shell.compact
        }

        StackLayout {
            objectName: "shellBranches"
            x: shell.compact ? 0 : divider.x + divider.width
            width: parent.width - x
            height: parent.height
            currentIndex: shell.navigation.currentBranch

            Repeater {
                model: shell.navigation.branches

                RouteStackView {
                    required property RouteStack modelData
                    stack: modelData
                }
            }
        }

        ShellMenuButton {
            objectName: "shellMenuButton"
            x: 8
            y: 8
            visible: shell.offersDrawer
            onClicked: drawer.open()
        }
    }

    AppDrawer {
        id: drawer
        objectName: "shellDrawer"
        width: 240
        interactive: shell.offersDrawer && shell.controller.signedIn

        // Made only while the window is narrow enough to offer the drawer.
        Loader {
            anchors.fill: parent
            active: shell.compact

            sourceComponent: ShellSidebar {
                expanded: true
                controller: shell.controller
                onDestinationChosen: index => {
                    drawer.close()
                    shell.controller.selectDestination(index)
                }
            }
        }
    }

    // The other branches' pages compile in the background once the page on screen has its data,
    // so their first visits don't wait for their types.
    PageDocumentPreloader {
        documents: shell.navigation.branchRootPages
        window: shell.Window.window
        active: shell.controller.shownPageLoaded
    }

    AppBusyIndicator {
        objectName: "shellProgress"
        anchors.centerIn: parent
        running: !shell.controller.signedIn
        visible: running
    }
}
