import QtQuick
import Corvadi

// Where a lazily made list stands inside an outer Flickable and the span of it that the flickable
// shows (`shownTop` to `shownBottom`). A lazy list puts a view over just that span, and binds the
// view to its model only while the span is not empty, so a list of thousands costs what a
// screenful does and a list out of view costs nothing.
LazySpan {
    required property Flickable flickable
    readonly property bool shown: shownBottom > shownTop

    viewContent: flickable.contentItem
    viewTop: flickable.contentY
    viewHeight: flickable.height
    // Anything above this item that changes size also changes the content height.
    contentHeight: flickable.contentHeight
}
