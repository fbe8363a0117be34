import QtQuick
import Corvadi

// A card of the import preview: its title over its fields.
AppCard {
    id: card

    property string title
    default property alias content: body.data

    padding: 20

    Column {
        width: card.availableWidth
        spacing: 16

        AppText {
            width: parent.width
            role: Theme.typography.titleMedium
            text: card.title
            elide: Text.ElideRight
        }

        Column {
            id: body
            width: parent.width
            spacing: 16
        }
    }
}
