import QtQuick
import Corvadi

// A Material icon by its ligature name ("add", "delete", "calendar_today"), from the bundled font.
Text {
    property string name
    property real size: 20

    text: name
    font.family: IconFont.family
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Theme.colors.textSecondary
    textFormat: Text.PlainText
}
