import QtQuick
import QtQuick.Templates as T
import Corvadi

// An on/off switch: a rounded track, brand while on, with a round knob; a brand ring around it while
// it has the keyboard focus. Space, Return and Enter toggle it.
T.Switch {
    id: control

    property color onColor: Theme.colors.brand
    property color offColor: Theme.colors.strongBorder
    property color knobColor: Theme.colors.elevatedSurface

    implicitWidth: 44
    implicitHeight: 26
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true

    indicator: Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.checked ? control.onColor : control.offColor
        opacity: control.enabled ? 1 : 0.5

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

        Rectangle {
            objectName: control.objectName.length > 0 ? control.objectName + "FocusRing" : ""
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.brand
            visible: control.visualFocus
        }
    }
}
