import QtQuick
import Corvadi

// A page that scrolls vertically and can always be pulled down, also when its content is shorter
// than the view; a pull past the indicator's threshold asks for a refresh. Its content sits
// centred, at most `maxContentWidth` wide, `topPadding` below the top.
Flickable {
    id: view

    default property alias content: holder.data
    property real maxContentWidth: 1120
    property real sideMargin: Theme.spacing.lg
    property real topPadding: 0
    property real bottomPadding: Theme.spacing.xxxl
    readonly property real contentAreaWidth: holder.width

    signal refreshRequested()

    contentWidth: width
    contentHeight: Math.max(holder.implicitHeight + topPadding + bottomPadding, height + 1)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    AppPullToRefresh {
        parent: view.parent
        x: view.x + (view.width - width) / 2
        z: view.z + 1
        flickable: view
        onRefreshRequested: view.refreshRequested()
    }

    Item {
        id: holder
        x: (view.width - width) / 2
        y: view.topPadding
        width: Math.max(0, Math.min(view.maxContentWidth, view.width - 2 * view.sideMargin))
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
