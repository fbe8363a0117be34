import QtQuick
import Corvadi

// The three ways of making content behind one button: a filled "新建内容" button in the header, or
// the root page's floating button. Pressing the button opens the menu, or closes it when open.
Item {
    id: control

    property bool floating: false

    signal aiRequested()
    signal importRequested()
    signal blankRequested()

    function toggle(anchor) {
        if (menu.visible)
            menu.close()
        else
            menu.popup(anchor, anchor.width - menu.width, anchor.height + 4)
    }

    implicitWidth: floating ? fab.width : headerButton.implicitWidth
    implicitHeight: floating ? fab.height : headerButton.implicitHeight

    AppButton {
        id: headerButton
        objectName: "open-content-create-menu"
        visible: !control.floating
        iconName: "add"
        text: "新建内容"
        onClicked: control.toggle(headerButton)
    }

    AppFloatingButton {
        id: fab
        objectName: "open-content-create-menu"
        visible: control.floating
        iconName: "add"
        toolTip: "新建内容"
        onClicked: control.toggle(fab)
    }

    AppMenu {
        id: menu
        objectName: "contentCreateMenu"

        AppMenuItem {
            objectName: "create-content-with-ai"
            text: "AI 创作"
            onTriggered: control.aiRequested()
        }

        AppMenuItem {
            objectName: "create-content-from-script"
            text: "从稿件创建"
            onTriggered: control.importRequested()
        }

        AppMenuItem {
            objectName: "create-blank-content"
            text: "新建空白内容"
            onTriggered: control.blankRequested()
        }
    }
}
