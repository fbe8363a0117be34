import QtQuick
import Corvadi

// Shows the notice host's current notice as a transient bar.
Rectangle {
    id: bar

    property real maximumWidth: 560

    objectName: "noticeBar"
    visible: opacity > 0
    opacity: Notices.showing ? 1 : 0
    implicitWidth: Math.min(maximumWidth, label.implicitWidth + 40)
    implicitHeight: Math.max(44, label.implicitHeight + 24)
    radius: Theme.radii.card
    color: Theme.colors.textPrimary

    Behavior on opacity {
        NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
    }

    Text {
        id: label
        objectName: "noticeText"
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.xl
        anchors.rightMargin: Theme.spacing.xl
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        text: Notices.message
        color: Theme.colors.background
        font: Theme.typography.bodyMedium.font
    }
}
