import QtQuick
import QtQuick.Templates as T
import Corvadi

// A round icon button. `toolTip` names the action for accessibility and shows in a tooltip while
// the pointer rests on the button. The icon is in the secondary text colour (brand when checked);
// the colours can follow a dark stage (the recording page's camera buttons). Space, Return and Enter
// press it.
T.AbstractButton {
    id: control

    property string iconName
    property string toolTip
    property real size: 40
    property real iconSize: Math.round(size * 0.55)
    property color iconColor: checked ? Theme.colors.brand : Theme.colors.textSecondary
    property color fillColor: "transparent"
    // A 1 px ring around the button (a secondary action standing beside outlined buttons).
    property bool outlined: false

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    ReturnKeyClick.enabled: true
    hoverEnabled: true
    Accessible.name: toolTip

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.iconColor
            opacity: control.enabled ? 1 : 0.4
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.fillColor
        border.width: control.outlined ? 1 : 0
        border.color: Theme.colors.strongBorder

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

    AppToolTip {
        objectName: control.objectName.length > 0 ? control.objectName + "ToolTip" : ""
        text: control.toolTip
        visible: control.hovered && control.toolTip.length > 0
    }
}
