import QtQuick
import Corvadi

// A titled card of the content detail page: the section's icon in a brand badge beside its title
// and description, then the content at the card's full width.
AppCard {
    id: section

    property string iconName
    property string title
    property string description
    property real contentSpacing: 16
    default property alias content: body.data

    padding: 20

    Column {
        width: section.availableWidth
        spacing: 20

        Row {
            width: parent.width
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: Theme.radii.card
                color: Theme.colors.brandSoft

                AppIcon {
                    anchors.centerIn: parent
                    name: section.iconName
                    color: Theme.colors.brand
                }
            }

            Column {
                width: parent.width - 52
                anchors.verticalCenter: parent.verticalCenter

                AppText {
                    width: parent.width
                    role: Theme.typography.titleMedium
                    text: section.title
                    elide: Text.ElideRight
                }

                AppText {
                    width: parent.width
                    color: Theme.colors.textSecondary
                    text: section.description
                    wrapMode: Text.Wrap
                }
            }
        }

        Column {
            id: body
            width: parent.width
            spacing: section.contentSpacing
        }
    }
}
