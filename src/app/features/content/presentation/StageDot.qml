import QtQuick
import Corvadi

// A stage's dot: an 8 by 8 circle in the foreground colour of the stage's tone, which the stage's
// badge shares for its label.
Rectangle {
    property int tone: StageTone.Quiet

    implicitWidth: 8
    implicitHeight: 8
    radius: 4
    color: {
        switch (tone) {
        case StageTone.Warning:
            return Theme.colors.warning
        case StageTone.Data:
            return Theme.colors.data
        case StageTone.Brand:
            return Theme.colors.brand
        case StageTone.Error:
            return Theme.colors.error
        default:
            return Theme.colors.textSecondary
        }
    }
}
