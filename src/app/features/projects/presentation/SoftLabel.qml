import QtQuick
import Corvadi

// A pill with a short label in the colour pair of its tone (a status, a stage, a platform).
Rectangle {
    id: label

    property string text
    property int tone: StatusTone.Quiet

    implicitWidth: caption.implicitWidth + 20
    implicitHeight: 24
    radius: height / 2
    color: {
        switch (tone) {
        case StatusTone.Data:
            return Theme.colors.dataSoft
        case StatusTone.Brand:
            return Theme.colors.brandSoft
        default:
            return Theme.colors.fill
        }
    }

    AppText {
        id: caption
        anchors.centerIn: parent
        width: Math.min(implicitWidth, label.width - 20)
        role: Theme.typography.labelMedium
        elide: Text.ElideRight
        text: label.text
        color: {
            switch (label.tone) {
            case StatusTone.Data:
                return Theme.colors.data
            case StatusTone.Brand:
                return Theme.colors.brand
            case StatusTone.Faint:
                return Theme.colors.textTertiary
            default:
                return Theme.colors.textSecondary
            }
        }
    }
}
