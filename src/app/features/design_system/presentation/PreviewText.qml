import QtQuick
import Corvadi

// Text of the design preview, in one of the theme's text roles, that the mouse can select. Plain
// text only.
TextEdit {
    property var role: Theme.typography.bodyMedium
    property real letterSpacing: role.font.letterSpacing

    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    font.pixelSize: role.font.pixelSize
    font.weight: role.font.weight
    font.letterSpacing: letterSpacing
    color: Theme.colors.textPrimary
    selectionColor: Theme.colors.brandSoft
    selectedTextColor: Theme.colors.textPrimary
}
