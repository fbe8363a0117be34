import QtQuick
import Corvadi

// Stands for a page that is still to be built: its title (on a branch's root page clear of the
// compact layout's menu button) and a way back when it is not the first page of its stack.
Rectangle {
    id: page

    required property string title
    required property bool branchRoot

    objectName: "standInPage"
    color: Theme.colors.background

    Row {
        x: AppLayout.isCompact(page.Window.width) ? 16 : 32
        y: AppLayout.rootPageTopPadding(page.Window.width)
        width: page.width - 2 * x
        spacing: 8

        AppIconButton {
            id: back
            objectName: "standInBackButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            toolTip: "返回"
            visible: Router.canPop
            onClicked: Router.pop()
        }

        Item {
            width: parent.width - (back.visible ? back.width + parent.spacing : 0)
            height: title.implicitHeight

            AppText {
                id: title
                objectName: "standInTitle"
                x: page.branchRoot ? AppLayout.titleInset(page.Window.width) : 0
                width: parent.width - x
                role: Theme.typography.headlineMedium
                text: page.title
                elide: Text.ElideRight
            }
        }
    }
}
