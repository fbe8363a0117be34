import QtQuick
import QtQuick.Templates as T
import Corvadi

// A round icon button with a tooltip: the icon in the secondary text colour (brand when checked),
// a fill-coloured veil on hover and press.
T.AbstractButton {
    id: control

    property string iconName
    property real iconSize: 22
    property string toolTip
    property color iconColor: checked ? Theme.colors.brand : Theme.colors.textSecondary
    property color backgroundColor: "transparent"

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus

    contentItem: AppIcon {
        name: control.iconName
        size: control.iconSize
        color: control.enabled ? control.iconColor : Theme.colors.textTertiary
    }

    background: Rectangle {
        radius: width / 2
        color: control.backgroundColor
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.colors.brand

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.textPrimary
            opacity: !control.enabled ? 0 : control.down ? 0.12 : control.hovered ? 0.06 : 0
        }
    }

    AppToolTip {
        text: control.toolTip
        visible: control.hovered && control.toolTip.length > 0
    }
}
