import QtQuick
import QtQuick.Templates as T
import Corvadi

// A round icon button. `toolTip` names the action for accessibility and shows in a small bubble
// while the pointer rests on the button. Tonal buttons sit on a fill; the colours can follow a
// dark stage (the recording page's camera buttons).
T.AbstractButton {
    id: control

    property string iconName
    property string toolTip
    property real size: 40
    property color iconColor: Theme.colors.textPrimary
    property color fillColor: Theme.colors.fill

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: toolTip

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: Math.round(control.size * 0.55)
            color: control.iconColor
            opacity: control.enabled ? 1 : 0.4
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.fillColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.iconColor
            opacity: !control.enabled ? 0 : control.down ? 0.16 : control.hovered ? 0.08 : 0
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.brand
            visible: control.visualFocus
        }
    }

    Rectangle {
        objectName: control.objectName.length > 0 ? control.objectName + "ToolTip" : ""
        visible: control.hovered && control.toolTip.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        anchors.topMargin: 6
        z: 10
        width: toolTipText.implicitWidth + 16
        height: 26
        radius: 6
        color: Theme.colors.textPrimary

        AppText {
            id: toolTipText
            anchors.centerIn: parent
            role: Theme.typography.labelMedium
            text: control.toolTip
            color: Theme.colors.background
        }
    }
}
