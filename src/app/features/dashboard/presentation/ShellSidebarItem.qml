import QtQuick
import QtQuick.Templates as T
import Corvadi

// One destination of the sidebar, 48 high: the icon and, expanded, the label (and the "Soon" pill);
// as a rail the icon alone with the label as its tooltip. The selected one sits on the surface
// colour in brand; a destination that cannot be chosen is tertiary and does nothing when tapped,
// though its tooltip still shows. Space, Return and Enter choose the focused one.
T.AbstractButton {
    id: control

    required property shellDestination destination
    property bool expanded: true
    property bool selected: false

    readonly property color tint: !destination.enabled ? Theme.colors.textTertiary
                                : selected ? Theme.colors.brand : Theme.colors.textSecondary

    objectName: "destination_" + destination.icon
    implicitHeight: 48
    hoverEnabled: true
    focusPolicy: destination.enabled ? Qt.StrongFocus : Qt.NoFocus
    ReturnKeyClick.enabled: true

    contentItem: Item {
        AppIcon {
            id: icon
            x: control.expanded ? Theme.spacing.md : (parent.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            name: control.destination.icon
            size: 22
            color: control.tint
        }

        AppText {
            anchors.left: icon.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: soonPill.visible ? soonPill.left : parent.right
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.labelLarge
            text: control.destination.label
            color: control.tint
            elide: Text.ElideRight
            visible: control.expanded
        }

        AppPill {
            id: soonPill
            objectName: "soonPill"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: "Soon"
            textColor: Theme.colors.textTertiary
            visible: control.expanded && control.destination.soon
        }
    }

    background: Rectangle {
        radius: Theme.radii.control
        color: control.selected ? Theme.colors.surface : Theme.colors.sidebar
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.colors.brand

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.textPrimary
            opacity: !control.destination.enabled ? 0 : control.down ? 0.08 : control.hovered ? 0.04 : 0
        }
    }

    AppToolTip {
        objectName: "destinationToolTip"
        text: control.destination.soon ? control.destination.label + " · Coming Soon" : control.destination.label
        visible: !control.expanded && control.hovered
    }
}
