import QtQuick
import Corvadi

// One colour of the palette on a card: a band in its soft colour around a dot of the colour, its
// name and what it is for.
Rectangle {
    id: swatch

    property string label
    property string description
    property color tone
    property color softTone

    width: 244
    height: details.y + details.height + 16
    radius: Theme.radii.card
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.border
    clip: true

    Rectangle {
        id: band
        x: 1
        y: 1
        width: parent.width - 2
        height: 88
        radius: 9
        color: swatch.softTone

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: swatch.tone
        }
    }

    Column {
        id: details
        x: 16
        y: band.height + 14
        width: parent.width - 32
        spacing: 4

        PreviewText {
            width: parent.width
            role: Theme.typography.titleMedium
            text: swatch.label
        }

        PreviewText {
            width: parent.width
            color: Theme.colors.textSecondary
            text: swatch.description
        }
    }
}
