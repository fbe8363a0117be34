import QtQuick
import QtQuick.Templates as T
import Corvadi

// The app's button in its three variants: filled (the main action), outlined (a secondary one)
// and text (a quiet one). All corners 10, labels in label large.
T.Button {
    id: control

    enum Variant { Filled, Outlined, Text }

    property int variant: AppButton.Filled
    // Destructive actions (delete) take the error colour.
    property bool destructive: false
    // A running action: a small spinner takes the label's place.
    property bool busy: false
    // The colour set it draws with; what stays dark in both themes passes Theme.darkColors.
    property appColorTokens colors: Theme.colors

    readonly property color accent: destructive ? control.colors.error : control.colors.brand
    readonly property color labelColor: {
        if (!enabled)
            return control.colors.textTertiary
        switch (variant) {
        case AppButton.Filled:
            return destructive ? control.colors.background : control.colors.onBrand
        case AppButton.Outlined:
            return destructive ? control.colors.error : control.colors.textPrimary
        default:
            return accent
        }
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             variant === AppButton.Filled ? 40 : variant === AppButton.Outlined ? 48 : 44)

    leftPadding: variant === AppButton.Text ? 16 : 24
    rightPadding: leftPadding
    topPadding: variant === AppButton.Outlined ? 12 : 0
    bottomPadding: topPadding
    focusPolicy: Qt.StrongFocus

    contentItem: Item {
        implicitWidth: Math.max(label.implicitWidth, spinner.width)
        implicitHeight: label.implicitHeight

        AppText {
            id: label
            objectName: control.objectName.length > 0 ? control.objectName + "Label" : ""
            anchors.fill: parent
            role: Theme.typography.labelLarge
            text: control.text
            color: control.labelColor
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            visible: !control.busy
        }

        // Loaded by address and only while busy and shown, so an idle or hidden button neither
        // makes a spinner nor loads the spinner's type (and its shapes module) at start-up.
        Loader {
            id: spinner
            anchors.centerIn: parent
            width: 18
            height: 18
            active: control.busy && control.visible
            source: "AppBusyIndicator.qml"
            onLoaded: {
                item.objectName = control.objectName.length > 0 ? control.objectName + "Progress" : ""
                item.running = true
                item.color = Qt.binding(() => control.labelColor)
            }
        }
    }

    background: Rectangle {
        radius: 10
        color: {
            if (control.variant !== AppButton.Filled)
                return "transparent"
            return control.enabled ? control.accent : control.colors.fill
        }
        border.width: control.variant === AppButton.Outlined ? 1 : 0
        border.color: control.colors.strongBorder

        // Hover and press feedback as a veil of the label colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.labelColor
            opacity: !control.enabled ? 0 : control.down ? 0.14 : control.hovered ? 0.07 : 0
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: control.accent
            visible: control.visualFocus
        }
    }
}
