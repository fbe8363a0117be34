import QtQuick
import QtQuick.Templates as T
import Corvadi

// A filter or tag chip with fully rounded ends, an optional icon (or any small `leading` item, such
// as a coloured dot) before its label; checked chips take the soft brand colour. Space, Return and
// Enter press it.
T.AbstractButton {
    id: control

    property string iconName
    property Component leading: null

    checkable: true
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true
    leftPadding: Theme.spacing.md
    rightPadding: Theme.spacing.md
    topPadding: Theme.spacing.xs
    bottomPadding: Theme.spacing.xs
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Row {
        spacing: 6

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: control.leading !== null
            visible: active
            sourceComponent: control.leading
        }

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: 16
            color: chipLabel.color
            visible: control.iconName.length > 0
        }

        AppText {
            id: chipLabel
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.labelMedium
            text: control.text
            color: control.checked ? Theme.colors.textPrimary : Theme.colors.textSecondary
        }
    }

    background: Rectangle {
        radius: height / 2
        color: control.checked ? Theme.colors.brandSoft : Theme.colors.fill
        border.width: 1
        border.color: control.visualFocus ? Theme.colors.brand : Theme.colors.border
        opacity: control.enabled ? 1 : 0.6
    }
}
