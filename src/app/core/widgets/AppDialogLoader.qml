import QtQuick
import Corvadi

// A page's dialog made the first time its host asks for it instead of with the page: a dialog
// with its form costs more to make than many a page. `sourceComponent` is the dialog, bound to the
// same host; once made it stays and opens on the host's own asking. It goes among the page's
// children (`data`), not only its resources, or the dialog has no window to open in.
Loader {
    id: loader

    required property DialogHostBase host

    active: false

    Connections {
        target: loader.host
        enabled: !loader.active

        function onOpened() {
            loader.active = true
            loader.item.open()
        }
    }
}
