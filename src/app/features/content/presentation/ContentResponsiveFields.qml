import QtQuick

// Fields in their order, two to a line from 620 wide, else one; each field takes `fieldWidth`.
Flow {
    readonly property real fieldWidth: width >= 620 ? (width - spacing) / 2 : width

    spacing: 16
}
