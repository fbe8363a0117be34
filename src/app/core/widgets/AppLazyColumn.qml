import QtQuick
import Corvadi

// A column of rows of one fixed height inside an outer Flickable that makes only the rows in view
// (and a little around them), so a list of thousands costs what a screenful does. It is as tall as
// all its rows; a list view over just the part the flickable shows stands in that part. Delegates
// must be exactly `rowHeight` tall.
Item {
    id: root

    required property Flickable flickable
    required property real rowHeight
    property alias model: view.model
    property alias delegate: view.delegate
    readonly property int count: view.count

    // Where this column starts in the flickable's content; anything above that changes size also
    // changes the content height, which re-reads it.
    readonly property real offset: {
        flickable.contentHeight
        y
        return mapToItem(flickable.contentItem, 0, 0).y
    }
    readonly property real shownTop: Math.min(height, Math.max(0, flickable.contentY - offset))
    readonly property real shownBottom: Math.min(height, Math.max(0, flickable.contentY + flickable.height - offset))

    implicitHeight: count * rowHeight

    ListView {
        id: view
        y: root.shownTop
        width: root.width
        height: Math.max(1, root.shownBottom - root.shownTop)
        contentY: root.shownTop
        interactive: false
        reuseItems: true
    }
}
