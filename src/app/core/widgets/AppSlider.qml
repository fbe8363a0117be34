import QtQuick
import QtQuick.Templates as T
import Corvadi

// A slider on the fill track with a brand handle. With a step size it snaps while dragged; a value
// between steps set from outside is shown where it lies. While pressed, a bubble above the handle
// shows `valueText`.
T.Slider {
    id: control

    property string valueText
    property color accent: Theme.colors.brand
    property color trackColor: Theme.colors.fill

    implicitWidth: 200
    implicitHeight: 32
    leftPadding: 9
    rightPadding: 9
    focusPolicy: Qt.StrongFocus
    snapMode: stepSize > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: control.trackColor
        }

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.accent
            opacity: control.enabled ? 1 : 0.5
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 18
        height: 18
        radius: 9
        color: control.accent
        border.width: control.visualFocus ? 3 : 0
        border.color: Theme.colors.brandSoft

        Rectangle {
            objectName: control.objectName.length > 0 ? control.objectName + "Indicator" : ""
            visible: control.pressed && control.valueText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: Theme.spacing.sm
            width: indicatorText.implicitWidth + 16
            height: 26
            radius: 13
            color: control.accent

            AppText {
                id: indicatorText
                anchors.centerIn: parent
                role: Theme.typography.labelMedium
                text: control.valueText
                color: Theme.colors.onBrand
            }
        }
    }
}
