import QtQuick
import Corvadi

// A section of the project page: a card with its title over a subtitle, an optional action at the
// right end, and the section's content below.
AppCard {
    id: section

    property string title
    property string subtitle
    default property alias content: body.data
    property alias action: actionHolder.data

    padding: 20

    Column {
        width: section.availableWidth
        spacing: 16

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, actionHolder.childrenRect.height)

            Column {
                id: heading
                width: parent.width - actionHolder.childrenRect.width - (actionHolder.childrenRect.width > 0 ? 12 : 0)
                anchors.verticalCenter: parent.verticalCenter

                AppText {
                    width: parent.width
                    role: Theme.typography.titleLarge
                    text: section.title
                    elide: Text.ElideRight
                }

                AppText {
                    width: parent.width
                    color: Theme.colors.textTertiary
                    text: section.subtitle
                    elide: Text.ElideRight
                }
            }

            Item {
                id: actionHolder
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }

        Column {
            id: body
            width: parent.width
        }
    }
}
