import QtQuick
import Corvadi

// The scaffold of every top-level page. From the top, `rootPageTopPadding` below the window's top:
// the title in headline medium over the subtitle (in `subtitleColor`; both clear of the compact
// layout's menu button), with `headerActions` at the right from 720 px wide; then `leading`, shown
// in every state; then what the controller's `state` asks for: the loading bar, the failure card
// (`failureText`, "重试" calls `controller.refresh()`), the empty card (set through `emptyState`:
// iconName, title, message, actionText, actionTriggered) or the content. The content is `content` (a column), or
// rows of `model` made by `delegate` in the one list view that holds the whole page, followed by
// `content`. It stands centred, at most `maximumWidth` wide, 16 (below 720 px) or 32 from the
// sides; rows place themselves in `contentAreaWidth`. Below 720 px, `floatingAction` (a component:
// an AppFloatingButton or a menu) floats at the bottom right in the header actions' place. Pulling
// down past the top, F5 and Ctrl+R call `controller.refresh()`; the pull ring turns while the
// controller is `refreshing`. With an objectName, the title and subtitle are named "<name>Title"
// and "<name>Subtitle"; the page names the list (`scrollerObjectName`), `loadingBar`,
// `failureState` and `emptyState` itself, so its tests keep finding them.
Rectangle {
    id: page

    required property QtObject controller
    property string title
    property string subtitle
    property color subtitleColor: Theme.colors.textSecondary
    property alias headerActions: actionRow.data
    property Component floatingAction: null
    property alias maximumWidth: body.maximumWidth
    property alias failureText: body.failureText
    // Below the title; below the leading part and between the content's items.
    property alias headingSpacing: body.headingSpacing
    property alias spacing: body.spacing
    property real bottomPadding: compact && floatingAction !== null ? 96 : 48
    property alias model: body.model
    property alias delegate: body.delegate
    property alias scrollerObjectName: body.scrollerObjectName
    property alias leading: body.leading
    default property alias content: body.content

    readonly property alias emptyState: body.emptyCard
    readonly property alias failureState: body.failureCard
    readonly property alias loadingBar: body.loadingBar
    readonly property alias scroller: body.scroller
    readonly property alias contentAreaWidth: body.contentAreaWidth
    readonly property bool compact: body.compact

    function showTop() {
        body.showTop()
    }

    color: Theme.colors.background

    AppPageBody {
        id: body
        anchors.fill: parent
        controller: page.controller
        topPadding: AppLayout.rootPageTopPadding(page.Window.width)
        bottomPadding: page.bottomPadding

        heading: Item {
            width: parent.width
            height: Math.max(titles.implicitHeight, actionRow.visible ? actionRow.height : 0)

            CompactNavigationTitleInset {
                width: parent.width - (actionRow.visible ? actionRow.width + Theme.spacing.lg : 0)
                height: titles.implicitHeight

                Column {
                    id: titles
                    width: parent.width
                    spacing: Theme.spacing.xs

                    AppText {
                        objectName: page.objectName.length > 0 ? page.objectName + "Title" : ""
                        width: parent.width
                        role: Theme.typography.headlineMedium
                        text: page.title
                        elide: Text.ElideRight
                    }

                    AppText {
                        objectName: page.objectName.length > 0 ? page.objectName + "Subtitle" : ""
                        width: parent.width
                        text: page.subtitle
                        color: page.subtitleColor
                        wrapMode: Text.Wrap
                        visible: text.length > 0
                    }
                }
            }

            Row {
                id: actionRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.sm
                visible: !page.compact && children.length > 0
            }
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.lg
        active: page.compact && page.floatingAction !== null
        sourceComponent: page.floatingAction
    }
}
