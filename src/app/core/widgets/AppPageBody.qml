import QtQuick
import Corvadi

// The scrolling part of a page, which the root page and the detail page both stand on: one list
// view that holds, from the top, `heading` (the root page's title row), `leading` (what shows in
// every state, such as filters), the state (loading bar, failure card, empty card) or else the rows
// of `model` made by `delegate` (only those in view exist, and their items are reused) and then
// `content` (a column), and room at the bottom. Everything stands in a column centred in the view,
// at most `maximumWidth` wide and 16 (below 720 px) or 32 from the sides; rows place themselves in
// `contentAreaWidth`. Pulling down past the top, F5 and Ctrl+R ask the controller to `refresh()`;
// the pull ring turns while it is `refreshing`.
Item {
    id: body

    required property QtObject controller
    property real maximumWidth: 1120
    property real topPadding: 0
    property real bottomPadding: 48
    // Below the heading.
    property real headingSpacing: Theme.spacing.xxl
    // Below the leading part (whose items stack without gaps: a page that wants gaps there gives
    // one Column), and between the items of `content`.
    property real spacing: Theme.spacing.xxl
    property bool refreshable: true
    property var model: null
    property Component delegate: null
    property alias scrollerObjectName: list.objectName
    property alias failureText: pageStates.failureText
    property alias heading: headingColumn.data
    property alias leading: leadingColumn.data
    default property alias content: contentColumn.data

    readonly property bool compact: AppLayout.isCompact(Window.width)
    readonly property real sideMargin: compact ? Theme.spacing.lg : Theme.spacing.xxxl
    readonly property real contentAreaWidth: Math.max(0, Math.min(maximumWidth, width - 2 * sideMargin))
    readonly property ListView scroller: list
    readonly property alias loadingBar: pageStates.loadingBar
    readonly property alias failureCard: pageStates.failureCard
    readonly property alias emptyCard: pageStates.emptyCard

    // Back to the top of the page, header included.
    function showTop() {
        // The list lays out once a frame; the top it reports is right only after that.
        list.forceLayout()
        list.contentY = list.originY
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: body.refreshable && body.visible
        onActivated: body.controller.refresh()
    }

    ListView {
        id: list
        anchors.fill: parent
        model: pageStates.showsContent ? body.model : null
        delegate: body.delegate
        // No current row: the view would hand its current row the keyboard focus whenever the rows
        // change, taking it from a search field or a filter chip above them.
        currentIndex: -1
        reuseItems: true
        // Pulling down refreshes also when the page is shorter than the view.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: body.refreshable ? Flickable.DragOverBounds : Flickable.StopAtBounds
        clip: true

        header: Item {
            property real shownHeight: 0

            width: list.width
            height: headBlock.height
            // The list keeps its rows in place when the part above them changes height, which
            // would move a page shown from its top away from it: such a page stays at its top, at
            // once (no frame shows it moved), or once the list has finished making this header.
            onHeightChanged: {
                if (list.contentY - list.originY <= Math.max(0, height - shownHeight) + 1) {
                    if (list.headerItem === this)
                        body.showTop()
                    else
                        Qt.callLater(body.showTop)
                }
                shownHeight = height
            }
        }

        footer: Item {
            width: list.width
            height: footBlock.height
        }
    }

    Column {
        id: headBlock
        parent: list.headerItem
        x: (list.width - width) / 2
        width: body.contentAreaWidth
        topPadding: body.topPadding

        Column {
            id: headingColumn
            width: parent.width
        }

        Item {
            width: 1
            height: body.headingSpacing
            visible: headingColumn.children.length > 0
        }

        Column {
            id: leadingColumn
            width: parent.width
            visible: children.length > 0
        }

        Item {
            width: 1
            height: body.spacing
            visible: leadingColumn.children.length > 0
        }

        AppPageStates {
            id: pageStates
            width: parent.width
            controller: body.controller
        }
    }

    Column {
        id: footBlock
        parent: list.footerItem
        x: (list.width - width) / 2
        width: body.contentAreaWidth
        bottomPadding: body.bottomPadding

        Column {
            id: contentColumn
            width: parent.width
            spacing: body.spacing
            visible: pageStates.showsContent && children.length > 0
        }
    }

    AppPullToRefresh {
        objectName: list.objectName.length > 0 ? list.objectName + "PullToRefresh" : ""
        anchors.horizontalCenter: parent.horizontalCenter
        z: 1
        flickable: list
        refreshing: body.controller.refreshing
        visible: body.refreshable && (refreshing || pull > 0)
        onRefreshRequested: body.controller.refresh()
    }
}
