import QtQuick
import QtQuick.Templates as T
import Corvadi

// A row of joined choices, exactly one of them selected: each with a label and an optional icon;
// the selected one on the soft brand colour with a check. `options` holds choices ({ key, label,
// icon, value }); key and icon may be empty or left out. Space, Return and Enter choose the focused
// segment.
Rectangle {
    id: root

    property var options: []
    property var value

    signal activated(var value)

    // Whole pixels, like each segment: a fractional width moves the frame off the pixel grid when
    // the control is placed from its right end, and a clipping parent then cuts its right border.
    implicitWidth: segments.implicitWidth + 2
    implicitHeight: 40
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Theme.colors.strongBorder
    clip: true

    Row {
        id: segments
        x: 1
        y: 1
        height: parent.height - 2

        Repeater {
            id: choices
            model: root.options

            T.AbstractButton {
                id: segment

                required property var modelData
                required property int index

                readonly property bool selected: modelData.value === root.value

                objectName: "segment_" + (modelData.key ? modelData.key : index)
                height: segments.height
                implicitWidth: Math.ceil(face.implicitWidth) + 32
                checkable: false
                focusPolicy: Qt.StrongFocus
                ReturnKeyClick.enabled: true
                onClicked: root.activated(modelData.value)

                contentItem: Item {
                    Row {
                        id: face
                        anchors.centerIn: parent
                        spacing: Theme.spacing.sm

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: segment.selected || !!segment.modelData.icon
                            name: segment.selected ? "check" : (segment.modelData.icon ?? "")
                            size: 18
                            color: segment.selected ? Theme.colors.brand : Theme.colors.textSecondary
                        }

                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            role: Theme.typography.labelLarge
                            text: segment.modelData.label
                            color: segment.selected ? Theme.colors.brand : Theme.colors.textPrimary
                        }
                    }
                }

                // The end segments are rounded like the frame, so their fill stays inside it.
                background: Item {
                    id: shape

                    readonly property real outerRadius: height / 2
                    readonly property bool first: segment.index === 0
                    readonly property bool last: segment.index === choices.count - 1
                    readonly property color fill: segment.selected ? Theme.colors.brandSoft
                                                : segment.hovered ? Theme.colors.fill : "transparent"

                    Rectangle {
                        anchors.fill: parent
                        radius: shape.first || shape.last ? shape.outerRadius : 0
                        color: shape.fill
                        border.width: segment.visualFocus ? 2 : 0
                        border.color: Theme.colors.brand
                    }

                    // Squares the inner corners of an end segment.
                    Rectangle {
                        x: shape.first ? shape.outerRadius : 0
                        width: parent.width - x - (shape.last ? shape.outerRadius : 0)
                        height: parent.height
                        color: shape.fill
                        visible: !segment.visualFocus && (shape.first || shape.last)
                    }

                    Rectangle {
                        width: 1
                        height: parent.height
                        color: Theme.colors.strongBorder
                        visible: !shape.first
                    }
                }
            }
        }
    }
}
