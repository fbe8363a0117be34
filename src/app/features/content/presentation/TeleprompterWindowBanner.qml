import QtQuick
import Corvadi

// A strip across the page while the floating teleprompter is open: mouse control back to it (only
// while it lets clicks through) and closing it.
Rectangle {
    id: banner

    required property ContentDetailPageController controller
    readonly property TeleprompterWindowService service: controller.teleprompterWindow

    implicitHeight: 52
    color: Theme.colors.brandSoft

    AppIcon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "subtitles"
        color: Theme.colors.brand
    }

    AppText {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: "悬浮提词器已打开，主窗口会保持可用。"
        elide: Text.ElideRight
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        AppButton {
            objectName: "disable-teleprompter-click-through"
            variant: AppButton.Text
            text: "恢复鼠标操作"
            visible: banner.service.clickThrough
            onClicked: banner.controller.restoreMouseControl()
        }

        AppButton {
            objectName: "close-teleprompter-window"
            variant: AppButton.Text
            text: "关闭提词器"
            onClicked: banner.controller.closeTeleprompter()
        }
    }
}
