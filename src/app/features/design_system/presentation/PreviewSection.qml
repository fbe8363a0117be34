import QtQuick
import Corvadi

// One section of the design preview: an eyebrow, a title, an optional description, then its
// samples.
Column {
    id: section

    property string eyebrow
    property string title
    property string description
    default property alias content: samples.data

    spacing: 8

    PreviewText {
        width: section.width
        role: Theme.typography.labelMedium
        letterSpacing: 1.2
        color: Theme.colors.textTertiary
        text: section.eyebrow
    }

    PreviewText {
        width: section.width
        role: Theme.typography.headlineMedium
        text: section.title
    }

    PreviewText {
        width: section.width
        color: Theme.colors.textSecondary
        text: section.description
        visible: section.description.length > 0
    }

    Item { width: 1; height: 12 }

    Item {
        id: samples
        width: section.width
        height: childrenRect.height
    }
}
