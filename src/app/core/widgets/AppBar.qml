import QtQuick
import Corvadi

// A page's app bar: the page background, a start-aligned title in title large, no elevation.
Rectangle {
    property alias title: titleLabel.text
    default property alias actions: actionRow.data

    implicitHeight: 56
    color: Theme.colors.background

    AppText {
        id: titleLabel
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: actionRow.left
        anchors.verticalCenter: parent.verticalCenter
        role: Theme.typography.titleLarge
        elide: Text.ElideRight
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
