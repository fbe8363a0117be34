import QtQuick
import Corvadi

// Pull to refresh over a Flickable, built on its overshoot at the top: the ring fills while the
// content is pulled down, and a release past `threshold` asks for a refresh. While `refreshing`
// the ring turns. Place it over the flickable (same parent, same top); the flickable must let its
// content be dragged past the bounds and be flickable even when it is short.
Item {
    id: root

    required property Flickable flickable
    property bool refreshing: false
    property real threshold: 72

    signal refreshRequested()

    readonly property real pull: Math.max(0, -flickable.verticalOvershoot)

    implicitWidth: 36
    implicitHeight: 36
    visible: refreshing || pull > 0
    y: flickable.y + (refreshing ? 16 : Math.min(pull, threshold) - height / 2)

    Connections {
        target: root.flickable
        function onDragEnded() {
            if (root.pull >= root.threshold && !root.refreshing)
                root.refreshRequested()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.colors.elevatedSurface
        border.width: 1
        border.color: Theme.colors.border
    }

    AppCircularProgress {
        anchors.fill: parent
        anchors.margins: Theme.spacing.sm
        strokeWidth: 2.5
        value: Math.min(1, root.pull / root.threshold)
        visible: !root.refreshing
    }

    AppBusyIndicator {
        objectName: root.objectName.length > 0 ? root.objectName + "Progress" : ""
        anchors.fill: parent
        anchors.margins: Theme.spacing.sm
        running: root.refreshing
        visible: running
    }
}
