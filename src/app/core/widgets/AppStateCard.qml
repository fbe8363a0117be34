import QtQuick
import Corvadi

// Stands where a page or a section has nothing to show: a load that failed or an empty list. A card
// with a large icon, a title (in `titleColor`) and a message, centred, and below them, when
// `actionText` is given, an outlined button that emits `actionTriggered` (a retry, a first step).
// Parts left empty take no room. With an objectName, its parts are named after it: "<name>Title", "<name>Message",
// "<name>Action" (unless `titleObjectName` or `actionObjectName` says otherwise).
AppCard {
    id: card

    property string iconName
    property color iconColor: Theme.colors.textTertiary
    property string title
    property color titleColor: Theme.colors.textPrimary
    property string message
    property string actionText
    property string titleObjectName: objectName.length > 0 ? objectName + "Title" : ""
    property string actionObjectName: objectName.length > 0 ? objectName + "Action" : ""

    signal actionTriggered()

    padding: Theme.spacing.xxxl

    Column {
        width: card.availableWidth
        spacing: Theme.spacing.sm

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.iconName
            size: 40
            color: card.iconColor
            visible: card.iconName.length > 0
        }

        AppText {
            objectName: card.titleObjectName
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: Theme.typography.titleMedium
            color: card.titleColor
            text: card.title
            wrapMode: Text.Wrap
            visible: text.length > 0
        }

        AppText {
            objectName: card.objectName.length > 0 ? card.objectName + "Message" : ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.message
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
            visible: text.length > 0
        }

        Item {
            width: parent.width
            height: action.height + Theme.spacing.sm
            visible: card.actionText.length > 0

            AppButton {
                id: action
                objectName: card.actionObjectName
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                variant: AppButton.Outlined
                text: card.actionText
                onClicked: card.actionTriggered()
            }
        }
    }
}
