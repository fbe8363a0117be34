import QtQuick
import Corvadi

// A soft drop shadow under a rounded rectangle of this item's size, for the few surfaces that are
// lifted: layers of the shadow's colour, each a little larger and fainter than the one before,
// stand in for a blur.
Item {
    id: root

    property appShadow shadow
    property real radius: Theme.radii.card

    readonly property int layers: 8

    Repeater {
        model: root.layers

        Rectangle {
            required property int index

            readonly property real spread: root.shadow.blur * (index + 1) / (2 * root.layers)

            x: -spread
            y: root.shadow.offsetY - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.radius + spread
            color: Qt.rgba(root.shadow.color.r, root.shadow.color.g, root.shadow.color.b,
                           root.shadow.color.a / root.layers)
        }
    }
}
