import QtQuick
import Corvadi

// A fully rounded status pill: a dot and the label, both in the colour, on the soft background.
Rectangle {
    id: pill

    property string label
    property color tone
    property color softTone

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 26
    radius: height / 2
    color: softTone

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: pill.tone
        }

        PreviewText {
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.labelMedium
            color: pill.tone
            text: pill.label
        }
    }
}
