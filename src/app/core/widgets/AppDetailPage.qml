import QtQuick
import Corvadi

// The scaffold of a page pushed over a root page (one project, one content item). A top bar with
// the back arrow (named by `backText`), the title and `actions` stays in every state, failure
// included; the arrow, and Escape anywhere on the page, emit `back`, which the page wires to its
// controller. Below the bar, as on a root page: `leading`, then the loading bar, the failure card
// (`failureText`, "重试" calls `controller.refresh()`), the empty card (`emptyState`) or the
// content, centred, at most `maximumWidth` wide; pulling down, F5 and Ctrl+R refresh unless
// `refreshable` is off (a form being edited). `pinned` stands between the bar and the scrolling
// body, across the page (a strip about something running beside it); `footer` below the body,
// across the page, never scrolls away (actions that must stay in reach). With `scrolls` off, the
// body gives its place to `panes`, which scroll themselves (a page whose parts scroll apart).
// Shown, the page takes the keyboard focus, so Tab goes to the back arrow first.
FocusScope {
    id: page

    required property QtObject controller
    property alias title: bar.title
    property alias backText: bar.backText
    property alias actions: bar.actions
    property alias maximumWidth: body.maximumWidth
    property alias topPadding: body.topPadding
    property alias failureText: body.failureText
    property alias spacing: body.spacing
    property alias refreshable: body.refreshable
    property alias model: body.model
    property alias delegate: body.delegate
    property alias scrollerObjectName: body.scrollerObjectName
    property alias leading: body.leading
    property alias pinned: pinnedColumn.data
    property alias footer: footerColumn.data
    property bool scrolls: true
    property alias panes: paneArea.data
    default property alias content: body.content

    readonly property alias emptyState: body.emptyCard
    readonly property alias failureState: body.failureCard
    readonly property alias loadingBar: body.loadingBar
    readonly property alias scroller: body.scroller
    readonly property alias titleItem: bar.titleItem
    readonly property alias contentAreaWidth: body.contentAreaWidth
    readonly property bool compact: body.compact

    signal back()

    function showTop() {
        body.showTop()
    }

    onVisibleChanged: {
        if (visible)
            forceActiveFocus()
    }
    Component.onCompleted: {
        if (visible)
            forceActiveFocus()
    }

    // Focused itself, the page is no tab stop: Tab would start over at the window's first control
    // (the sidebar's); it goes to the page's first one.
    Keys.onTabPressed: (event) => {
        if (page.Window.activeFocusItem === page)
            page.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        else
            event.accepted = false
    }

    Shortcut {
        sequence: "Escape"
        enabled: page.visible
        onActivated: page.back()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    AppBar {
        id: bar
        width: parent.width
        backText: "返回"
        onBackRequested: page.back()
    }

    Column {
        id: pinnedColumn
        anchors.top: bar.bottom
        width: parent.width
    }

    AppPageBody {
        id: body
        anchors.top: pinnedColumn.bottom
        anchors.bottom: footerColumn.top
        width: parent.width
        visible: page.scrolls
        controller: page.controller
        topPadding: Theme.spacing.xxl
    }

    Item {
        id: paneArea
        anchors.top: pinnedColumn.bottom
        anchors.bottom: footerColumn.top
        width: parent.width
        visible: !page.scrolls
    }

    Column {
        id: footerColumn
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
