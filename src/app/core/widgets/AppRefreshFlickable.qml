import QtQuick
import Corvadi

// A page that scrolls vertically and can always be pulled down, also when its content is shorter
// than the view; let go after a pull of at least `pullDistance`, it asks for a refresh. Its
// content sits centred, at most `maxContentWidth` wide, `topPadding` below the top.
Flickable {
    id: view

    default property alias content: holder.data
    property real maxContentWidth: 1120
    property real sideMargin: 16
    property real topPadding: 0
    property real bottomPadding: 32
    property real pullDistance: 64
    readonly property real contentAreaWidth: holder.width

    signal refreshRequested()

    contentWidth: width
    contentHeight: Math.max(holder.implicitHeight + topPadding + bottomPadding, height + 1)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    onDragEnded: {
        if (contentY < -pullDistance)
            refreshRequested()
    }

    AppIcon {
        x: (view.width - width) / 2
        y: -view.contentY - height - 12
        name: "refresh"
        size: 24
        color: Theme.colors.brand
        opacity: Math.min(1, -view.contentY / view.pullDistance)
        rotation: Math.max(0, -view.contentY) * 3
        visible: view.contentY < 0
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
