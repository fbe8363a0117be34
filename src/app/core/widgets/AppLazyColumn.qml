import QtQuick
import Corvadi

// A column of rows of one fixed height inside an outer Flickable that makes only the rows in view
// (and a little around them). It is as tall as all its rows; a list view over just the part the
// flickable shows stands in that part. Delegates must be exactly `rowHeight` tall.
AppLazyViewport {
    id: root

    required property real rowHeight
    // A list model with a `count`.
    property var model: null
    property alias delegate: view.delegate
    readonly property int count: model ? model.count : 0

    implicitHeight: count * rowHeight

    ListView {
        id: view
        y: root.shownTop
        width: root.width
        height: Math.max(1, root.shownBottom - root.shownTop)
        contentY: root.shownTop
        model: root.shown ? root.model : null
        interactive: false
        reuseItems: true
    }
}
