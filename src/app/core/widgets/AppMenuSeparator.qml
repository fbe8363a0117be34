import QtQuick
import QtQuick.Templates as T
import Corvadi

// A thin line between groups of an AppMenu's entries.
T.MenuSeparator {
    implicitWidth: 160
    implicitHeight: 9
    topPadding: Theme.spacing.xs
    bottomPadding: Theme.spacing.xs

    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.colors.border
    }
}
