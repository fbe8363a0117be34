import QtQuick
import Corvadi

// Shown when the project cannot be loaded, whatever the reason: back to the projects, or retry.
AppCard {
    id: card

    signal backRequested()
    signal retryRequested()

    padding: 24

    Column {
        width: card.availableWidth
        spacing: 16

        AppIcon {
            name: "error_outline"
            size: 32
            color: Theme.colors.error
        }

        AppText {
            width: parent.width
            role: Theme.typography.titleMedium
            text: "项目不存在，或不属于当前用户。"
            wrapMode: Text.Wrap
        }

        Row {
            spacing: 12

            AppButton {
                objectName: "loadErrorBackButton"
                variant: AppButton.Outlined
                text: "返回项目"
                onClicked: card.backRequested()
            }

            AppButton {
                objectName: "loadErrorRetryButton"
                text: "重试"
                onClicked: card.retryRequested()
            }
        }
    }
}
