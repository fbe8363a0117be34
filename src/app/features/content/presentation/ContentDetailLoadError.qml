import QtQuick
import Corvadi

// Shown when the item cannot be loaded, whatever the reason, with a retry.
Column {
    id: failure

    signal retryRequested()

    spacing: 16

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "error_outline"
        size: 32
        color: Theme.colors.error
    }

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        role: Theme.typography.titleMedium
        text: "内容资产加载失败。"
    }

    AppButton {
        objectName: "contentDetailRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        variant: AppButton.Outlined
        text: "重试"
        onClicked: failure.retryRequested()
    }
}
