import QtQuick
import Corvadi

// A failed load in place of a part of the Today page: the error icon, the sentence and "重试".
AppCard {
    id: card

    property string text
    signal retryClicked()

    contentItem: Row {
        spacing: 12

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "error"
            size: 22
            color: Theme.colors.error
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: card.availableWidth - 22 - retry.width - 2 * parent.spacing
            text: card.text
            wrapMode: Text.Wrap
        }

        AppButton {
            id: retry
            objectName: card.objectName.length > 0 ? card.objectName + "Retry" : ""
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Text
            text: "重试"
            onClicked: card.retryClicked()
        }
    }
}
