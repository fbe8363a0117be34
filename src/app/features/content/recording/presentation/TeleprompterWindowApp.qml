import QtQuick
import Corvadi

// Root of the teleprompter panel's engine. It always shows the dark theme and opens no database.
Window {
    objectName: "teleprompterWindowApp"
    title: "Corvadi"
    color: Theme.colors.background
}
