import QtQuick
import Corvadi

// Text in one of the theme's text roles, in the primary text colour unless told otherwise. Plain
// text only: user and server data never render as markup. `strikeout` strikes the role's font
// through (setting `font.strikeout` directly would drop the role's size and weight).
Text {
    property var role: Theme.typography.bodyMedium
    property bool strikeout: false

    font: strikeout ? role.struckFont : role.font
    lineHeight: role.lineHeight
    lineHeightMode: Text.FixedHeight
    verticalAlignment: Text.AlignVCenter
    color: Theme.colors.textPrimary
    textFormat: Text.PlainText
}
