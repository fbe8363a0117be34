import QtQuick
import Corvadi

// One number of the summary: the icon in its accent on the accent's soft colour, the value at the
// right end of the same line, the label below, and a progress bar when `progress` is set (0..1).
AppCard {
    id: card

    property string iconName
    property string value
    property string label
    // The data accent instead of the brand one.
    property bool dataAccent: false
    property real progress: -1

    Column {
        width: parent.width
        spacing: 8

        Item {
            width: parent.width
            height: 40

            Rectangle {
                width: 40
                height: 40
                radius: Theme.radii.card
                color: card.dataAccent ? Theme.colors.dataSoft : Theme.colors.brandSoft

                AppIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    color: card.dataAccent ? Theme.colors.data : Theme.colors.brand
                }
            }

            AppText {
                objectName: card.objectName + "Value"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.headlineMedium
                text: card.value
            }
        }

        AppText {
            width: parent.width
            text: card.label
            color: Theme.colors.textSecondary
            elide: Text.ElideRight
        }

        AppProgressBar {
            objectName: card.objectName + "Bar"
            width: parent.width
            value: Math.max(0, card.progress)
            visible: card.progress >= 0
        }
    }
}
