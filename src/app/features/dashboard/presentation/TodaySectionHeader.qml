import QtQuick
import Corvadi

// The title of an overview section and its explanation line.
Column {
    property string title
    property string explanation

    spacing: 4

    AppText {
        width: parent.width
        role: Theme.typography.titleLarge
        text: parent.title
        elide: Text.ElideRight
    }

    AppText {
        width: parent.width
        text: parent.explanation
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
    }
}
