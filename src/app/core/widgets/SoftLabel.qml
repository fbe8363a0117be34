import QtQuick
import Corvadi

// A pill with a short label in the colour pair of its tone (a status, a stage, a platform).
AppPill {
    property int tone: StatusTone.Quiet

    implicitHeight: 24
    sidePadding: 10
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
    textColor: {
        switch (tone) {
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
