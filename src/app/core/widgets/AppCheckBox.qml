import QtQuick
import QtQuick.Templates as T
import Corvadi

// A check box with an optional label: a rounded square, brand and ticked while checked. Space,
// Return and Enter toggle it.
T.CheckBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitIndicatorHeight + topPadding + bottomPadding, 40)
    padding: Theme.spacing.sm
    spacing: Theme.spacing.sm
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true
    hoverEnabled: true

    indicator: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: 5
        color: control.checked ? (control.enabled ? Theme.colors.brand : Theme.colors.strongBorder) : "transparent"
        border.width: control.checked ? 0 : 1.5
        border.color: control.enabled ? Theme.colors.strongBorder : Theme.colors.border

        AppIcon {
            anchors.centerIn: parent
            name: "check"
            size: 16
            color: Theme.colors.onBrand
            visible: control.checked
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.brand
            visible: control.visualFocus
        }
    }

    contentItem: AppText {
        leftPadding: control.text.length > 0 ? control.indicator.width + control.spacing : control.indicator.width
        text: control.text
        color: control.enabled ? Theme.colors.textPrimary : Theme.colors.textTertiary
        elide: Text.ElideRight
    }
}
