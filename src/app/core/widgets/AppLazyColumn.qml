import QtQuick
import Corvadi

// A column of rows of one fixed height inside an outer Flickable that makes only the rows in view
// (and a little around them). It is as tall as all its rows; a list view over just the part the
// flickable shows stands in that part. Delegates must be exactly `rowHeight` tall.
AppLazyViewport {
    id: root

    required property real rowHeight
    property alias model: view.model
    property alias delegate: view.delegate
    readonly property int count: view.count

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
