import QtQuick
import Corvadi

// The card for a filter without tasks: an icon, a title and a message, centred.
AppCard {
    id: card

    property string iconName
    property string title
    property string message

    padding: 32

    Column {
        width: parent.width
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.iconName
            size: 40
            color: Theme.colors.textTertiary
        }

        AppText {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: Theme.typography.titleMedium
            text: card.title
            elide: Text.ElideRight
        }

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.message
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }
}
