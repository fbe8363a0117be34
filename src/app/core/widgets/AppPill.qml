import QtQuick
import Corvadi

// A short label on a fully rounded tinted background: counts, markers and statuses. A label wider
// than the pill is elided.
Rectangle {
    id: pill

    property string text
    property color textColor: Theme.colors.textSecondary
    property real sidePadding: Theme.spacing.sm

    implicitWidth: Math.max(height, label.implicitWidth + 2 * sidePadding)
    implicitHeight: 22
    radius: height / 2
    color: Theme.colors.fill

    AppText {
        id: label
        objectName: pill.objectName.length > 0 ? pill.objectName + "Label" : ""
        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 2 * pill.sidePadding)
        role: Theme.typography.labelMedium
        elide: Text.ElideRight
        text: pill.text
        color: pill.textColor
    }
}
