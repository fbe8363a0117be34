import QtQuick
import Corvadi

// A stage on a card: a rounded chip in the soft colour of the stage's tone holding the stage dot
// and the label in the dot's colour.
Rectangle {
    id: badge

    property int tone: StageTone.Quiet
    property string text

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 24
    radius: height / 2
    color: {
        switch (tone) {
        case StageTone.Warning:
            return Theme.colors.warningSoft
        case StageTone.Data:
            return Theme.colors.dataSoft
        case StageTone.Brand:
            return Theme.colors.brandSoft
        case StageTone.Error:
            return Theme.colors.errorSoft
        default:
            return Theme.colors.fill
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        StageDot {
            id: dot
            anchors.verticalCenter: parent.verticalCenter
            tone: badge.tone
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.labelMedium
            color: dot.color
            text: badge.text
        }
    }
}
