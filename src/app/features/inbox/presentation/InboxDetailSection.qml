import QtQuick
import Corvadi

// A section of the inbox detail page: a small heading in the tertiary colour over the text as
// stored, selectable.
Column {
    property string heading
    property alias text: body.text

    width: parent.width
    spacing: Theme.spacing.xs

    AppText {
        width: parent.width
        role: Theme.typography.labelLarge
        color: Theme.colors.textTertiary
        text: parent.heading
    }

    TextEdit {
        id: body
        width: parent.width
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        color: Theme.colors.textPrimary
        selectionColor: Theme.colors.brandSoft
        selectedTextColor: Theme.colors.textPrimary
        font: Theme.typography.bodyLarge.font
    }
}
