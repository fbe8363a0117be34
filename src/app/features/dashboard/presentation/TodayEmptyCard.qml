import QtQuick
import Corvadi

// A full-width card holding only a quiet sentence: a section with nothing to show.
AppCard {
    property string text

    contentItem: AppText {
        text: parent.text
        color: Theme.colors.textTertiary
        wrapMode: Text.Wrap
    }
}
