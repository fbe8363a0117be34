import QtQuick
import Corvadi

// One fact of the project header: an icon beside a label over its value.
Row {
    id: row

    property string iconName
    property string label
    property string value

    spacing: 12

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: row.iconName
        color: Theme.colors.textTertiary
    }

    Column {
        AppText {
            role: Theme.typography.labelMedium
            color: Theme.colors.textTertiary
            text: row.label
        }

        AppText {
            text: row.value
        }
    }
}
