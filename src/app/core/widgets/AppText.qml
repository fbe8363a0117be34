import QtQuick
import Corvadi

// Text in one of the theme's text roles, in the primary text colour unless told otherwise. Plain
// text only: user and server data never render as markup.
Text {
    property var role: Theme.typography.bodyMedium

    font: role.font
    lineHeight: role.lineHeight
    lineHeightMode: Text.FixedHeight
    verticalAlignment: Text.AlignVCenter
    color: Theme.colors.textPrimary
    textFormat: Text.PlainText
}
