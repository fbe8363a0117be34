import QtQuick
import QtQuick.Templates as T
import Corvadi

// One entry of an AppMenu, in body medium, after its icon when it has one (`iconName`); destructive
// entries take the error colour. Space, Return and Enter trigger the highlighted entry.
T.MenuItem {
    id: control

    property bool destructive: false
    property string iconName

    implicitWidth: Math.max(160, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: Theme.spacing.md
    rightPadding: Theme.spacing.md
    ReturnKeyClick.enabled: true

    contentItem: Item {
        id: face

        readonly property real iconSpace: glyph.visible ? glyph.size + Theme.spacing.md : 0
        readonly property color labelColor: !control.enabled ? Theme.colors.textTertiary
                                          : control.destructive ? Theme.colors.error : Theme.colors.textPrimary

        implicitWidth: iconSpace + label.implicitWidth
        implicitHeight: label.implicitHeight

        AppIcon {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: 18
            color: face.labelColor
            visible: control.iconName.length > 0
        }

        AppText {
            id: label
            x: face.iconSpace
            width: face.width - x
            height: face.height
            text: control.text
            color: face.labelColor
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: Theme.radii.small
        color: control.highlighted || control.hovered ? Theme.colors.fill : "transparent"
    }
}
