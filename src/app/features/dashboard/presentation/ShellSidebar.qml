import QtQuick
import Corvadi

// The shell's sidebar, 240 wide with labels or an 80 wide rail of icons: the logo and product name,
// the seven destinations (scrolling when the window is short) and the footer.
Rectangle {
    id: sidebar

    required property DashboardShellController controller
    property bool expanded: true

    signal destinationChosen(int index)

    implicitWidth: expanded ? 240 : 80
    color: Theme.colors.sidebar

    Row {
        id: head
        x: sidebar.expanded ? 20 : (sidebar.width - logo.width) / 2
        height: 72
        spacing: 12

        Image {
            id: logo
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            source: "qrc:/assets/branding/app_logo.png"
            sourceSize: Qt.size(72, 72)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            smooth: true
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.titleMedium
            text: "Ostrel"
            visible: sidebar.expanded
        }
    }

    ListView {
        id: destinations
        objectName: "shellDestinations"
        x: 12
        y: head.height + 16
        width: sidebar.width - 24
        height: footer.y - y - 8
        clip: true
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        model: sidebar.controller.destinations

        delegate: ShellSidebarItem {
            required property int index
            required property shellDestination item

            width: destinations.width
            destination: item
            expanded: sidebar.expanded
            selected: index === sidebar.controller.selectedDestination
            onClicked: sidebar.destinationChosen(index)
        }
    }

    ShellSidebarFooter {
        id: footer
        x: 12
        y: sidebar.height - height - 24
        width: sidebar.width - 24
        expanded: sidebar.expanded
        controller: sidebar.controller
    }
}
