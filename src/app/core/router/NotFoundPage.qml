import QtQuick
import Corvadi

// The router's page for a location that matches no route: the location asked for and the way
// back to Today.
Rectangle {
    id: page

    required property string location

    objectName: "notFoundPage"
    color: Theme.colors.background

    Column {
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "explore_off"
            size: 40
            color: Theme.colors.textTertiary
        }

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: Theme.typography.headlineMedium
            text: "找不到页面"
        }

        AppText {
            objectName: "notFoundLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            color: Theme.colors.textSecondary
            text: page.location
        }

        Item { width: 1; height: 8 }

        AppButton {
            objectName: "notFoundBackButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "返回今日"
            onClicked: Router.go(AppRoutes.today)
        }
    }
}
