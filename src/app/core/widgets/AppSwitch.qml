import QtQuick
import QtQuick.Templates as T
import Corvadi

// An on/off switch: a rounded track, brand while on, with a round knob.
T.Switch {
    id: control

    property color onColor: Theme.colors.brand
    property color offColor: Theme.colors.strongBorder
    property color knobColor: Theme.colors.elevatedSurface

    implicitWidth: 44
    implicitHeight: 26
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.checked ? control.onColor : control.offColor
        opacity: control.enabled ? 1 : 0.5
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.colors.brandSoft

        Rectangle {
            x: control.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 6
            height: width
            radius: width / 2
            color: control.knobColor

            Behavior on x {
                NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
            }
        }
    }
}
