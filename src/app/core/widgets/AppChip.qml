import QtQuick
import QtQuick.Templates as T
import Corvadi

// A filter or tag chip with fully rounded ends; checked chips take the soft brand colour.
T.AbstractButton {
    id: control

    checkable: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)

    contentItem: AppText {
        role: Theme.typography.labelMedium
        text: control.text
        color: control.checked ? Theme.colors.textPrimary : Theme.colors.textSecondary
        horizontalAlignment: Text.AlignHCenter
    }

    background: Rectangle {
        radius: height / 2
        color: control.checked ? Theme.colors.brandSoft : Theme.colors.fill
        border.width: 1
        border.color: control.visualFocus ? Theme.colors.brand : Theme.colors.border
        opacity: control.enabled ? 1 : 0.6
    }
}
