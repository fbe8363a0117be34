import QtQuick
import Corvadi

// A project's tags as chips that wrap: the fill colour inside a border, so they stay visible on a
// card in the dark theme too. A tag wider than the row is elided.
Flow {
    id: flow

    property var tags: []

    spacing: 6
    visible: tags.length > 0

    Repeater {
        model: flow.tags

        AppPill {
            required property string modelData
            width: Math.min(implicitWidth, flow.width)
            implicitHeight: 24
            sidePadding: 8
            border.width: 1
            border.color: Theme.colors.border
            text: modelData
        }
    }
}
