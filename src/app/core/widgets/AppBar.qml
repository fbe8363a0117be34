import QtQuick
import Corvadi

// A page's app bar: the page background, a start-aligned title in title large, no elevation. With
// `backText` set, a back arrow named by it stands before the title and emits `backRequested`.
// `titleItem` is the title's text, for a page that names it for its tests or lets it wrap; the bar
// grows with a wrapped title.
Rectangle {
    id: bar

    property alias title: titleLabel.text
    readonly property alias titleItem: titleLabel
    property string backText
    default property alias actions: actionRow.data

    signal backRequested()

    implicitHeight: Math.max(56, titleLabel.implicitHeight + 2 * Theme.spacing.sm)
    color: Theme.colors.background

    AppIconButton {
        id: back
        objectName: "appBarBack"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        toolTip: bar.backText
        visible: bar.backText.length > 0
        onClicked: bar.backRequested()
    }

    AppText {
        id: titleLabel
        anchors.left: back.visible ? back.right : parent.left
        anchors.leftMargin: back.visible ? 8 : 16
        anchors.right: actionRow.left
        anchors.verticalCenter: parent.verticalCenter
        role: Theme.typography.titleLarge
        elide: Text.ElideRight
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xs
    }
}
