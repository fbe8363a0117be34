import QtQuick
import Corvadi

// Cells of one fixed height in `columns` equal columns, `spacing` apart, inside an outer Flickable
// that makes only the rows of cells in view (and a little around them). It is as tall as all its
// rows; a grid view over just the part the flickable shows stands in that part. Delegates must be
// `cellWidth` wide and `cellHeight` tall.
AppLazyViewport {
    id: root

    required property real cellHeight
    property int columns: 1
    property real spacing: 0
    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
    // A list model with a `count`.
    property var model: null
    property alias delegate: view.delegate
    readonly property int count: model ? model.count : 0

    implicitHeight: Math.max(0, Math.ceil(count / columns) * (cellHeight + spacing) - spacing)

    GridView {
        id: view
        y: root.shownTop
        // Each cell holds its card and the spacing after it; the last column's spacing lies
        // beyond the right edge.
        width: root.width + root.spacing
        height: Math.max(1, root.shownBottom - root.shownTop)
        cellWidth: root.cellWidth + root.spacing
        cellHeight: root.cellHeight + root.spacing
        contentY: root.shownTop
        model: root.shown ? root.model : null
        interactive: false
        reuseItems: true
    }
}
