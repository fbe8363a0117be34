import QtQuick
import Corvadi

// A multi-line field of the inbox editor: exactly `lines` lines high, longer text scrolls inside.
AppTextArea {
    property int lines: 3

    width: parent.width
    minimumLines: lines
    maximumLines: lines
}
