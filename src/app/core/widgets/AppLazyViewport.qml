import QtQuick

// Where a lazily made list stands inside an outer Flickable: its offset in the flickable's content
// and the span of it that the flickable shows. A lazy list puts a view over just that span, so a
// list of thousands costs what a screenful does.
Item {
    id: root

    required property Flickable flickable

    // Anything above this item that changes size also changes the content height, which re-reads
    // the offset.
    readonly property real offset: {
        flickable.contentHeight
        y
        return mapToItem(flickable.contentItem, 0, 0).y
    }
    readonly property real shownTop: Math.min(height, Math.max(0, flickable.contentY - offset))
    readonly property real shownBottom: Math.min(height, Math.max(0, flickable.contentY + flickable.height - offset))
}
