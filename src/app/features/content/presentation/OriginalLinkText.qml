import QtQuick
import Corvadi

// A stored original link as selectable text. Only an http or https address looks like a link and
// opens in the browser on a tap; any other text (another scheme, no scheme) is shown as it is and
// never opened.
TextEdit {
    id: link

    readonly property bool openable: OriginalLinks.canOpen(text)

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.WrapAnywhere
    textFormat: TextEdit.PlainText
    font.family: Theme.typography.bodyMedium.font.family
    font.pixelSize: Theme.typography.bodyMedium.font.pixelSize
    font.underline: openable
    color: openable ? Theme.colors.brand : Theme.colors.textPrimary
    selectionColor: Theme.colors.brandSoft
    selectedTextColor: Theme.colors.textPrimary

    HoverHandler {
        cursorShape: link.openable ? Qt.PointingHandCursor : Qt.IBeamCursor
    }

    TapHandler {
        enabled: link.openable
        onTapped: OriginalLinks.open(link.text)
    }
}
