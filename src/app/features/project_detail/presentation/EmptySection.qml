import QtQuick
import Corvadi

// What an empty section shows: a rounded box in the fill colour with an icon over a centred text.
Rectangle {
    id: box

    property string iconName
    property string text

    implicitHeight: column.implicitHeight + 48
    radius: Theme.radii.card
    color: Theme.colors.fill

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: box.iconName
            size: 28
            color: Theme.colors.textTertiary
        }

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.colors.textSecondary
            text: box.text
            wrapMode: Text.Wrap
        }
    }
}
