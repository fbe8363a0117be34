import QtQuick
import QtQuick.Templates as T
import Corvadi

// The app's button in its four variants: filled (the main action), tonal (a secondary one on the
// soft accent), outlined (a secondary one) and text (a quiet one). All are 40 tall, so buttons of
// any variants in one row share one height and one centre line; control corners, labels in label large. Space, Return and Enter
// press a focused button.
T.Button {
    id: control

    enum Variant { Filled, Outlined, Text, Tonal }

    property int variant: AppButton.Filled
    // Destructive actions (delete) take the error colour.
    property bool destructive: false
    // A running action: a small spinner takes the label's place, or with `busyShowsLabel` the
    // icon's, before a label that says what runs ("生成中").
    property bool busy: false
    property bool busyShowsLabel: false
    // A Material icon before the label, when given.
    property string iconName
    // The colour set it draws with; what stays dark in both themes passes Theme.darkColors.
    property appColorTokens colors: Theme.colors

    readonly property color accent: destructive ? control.colors.error : control.colors.brand
    readonly property color softAccent: destructive ? control.colors.errorSoft : control.colors.brandSoft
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
                             implicitContentHeight + topPadding + bottomPadding, 40)

    leftPadding: variant === AppButton.Text ? Theme.spacing.lg : Theme.spacing.xxl
    rightPadding: leftPadding
    topPadding: Theme.spacing.sm
    bottomPadding: topPadding
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true

    contentItem: Item {
        id: face

        readonly property bool labelShown: !control.busy || control.busyShowsLabel
        readonly property bool iconShown: control.iconName.length > 0 || (control.busy && control.busyShowsLabel)
        readonly property real iconSpace: iconShown ? icon.size + Theme.spacing.sm : 0

        implicitWidth: Math.max(iconSpace + label.implicitWidth, spinner.width)
        implicitHeight: label.implicitHeight

        AppIcon {
            id: icon
            x: Math.max(0, (face.width - face.iconSpace - label.width) / 2)
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: 18
            color: control.labelColor
            visible: control.iconName.length > 0 && !control.busy
        }

        AppText {
            id: label
            objectName: control.objectName.length > 0 ? control.objectName + "Label" : ""
            x: icon.x + face.iconSpace
            width: Math.min(implicitWidth, face.width - face.iconSpace)
            height: face.height
            role: Theme.typography.labelLarge
            text: control.text
            color: control.labelColor
            elide: Text.ElideRight
            visible: face.labelShown
        }

        // Loaded by address and only while busy and shown, so an idle or hidden button neither
        // makes a spinner nor loads the spinner's type (and its shapes module) at start-up.
        Loader {
            id: spinner
            x: face.labelShown ? icon.x : (face.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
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
        radius: Theme.radii.control
        color: {
            switch (control.variant) {
            case AppButton.Filled:
                return control.enabled ? control.accent : control.colors.fill
            case AppButton.Tonal:
                return control.enabled ? control.softAccent : control.colors.fill
            default:
                return "transparent"
            }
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
