import QtQuick
import Corvadi

// The round 56 px button that floats at the bottom right of a root page below 720 px, standing for
// the header's main action: its icon on brand while enabled, on the fill colour while not.
AppIconButton {
    size: 56
    fillColor: enabled ? Theme.colors.brand : Theme.colors.fill
    iconColor: Theme.colors.onBrand
}
