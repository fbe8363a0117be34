import QtQuick
import Corvadi

// A short label on a fully rounded tinted background: counts and markers.
Rectangle {
    id: pill

    property string text
    property color textColor: Theme.colors.textSecondary

    implicitWidth: Math.max(height, label.implicitWidth + 16)
    implicitHeight: 22
    radius: height / 2
    color: Theme.colors.fill

    AppText {
        id: label
        objectName: pill.objectName.length > 0 ? pill.objectName + "Label" : ""
        anchors.centerIn: parent
        role: Theme.typography.labelMedium
        text: pill.text
        color: pill.textColor
    }
}
