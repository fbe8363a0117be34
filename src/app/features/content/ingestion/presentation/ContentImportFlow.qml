import QtQuick
import Corvadi

// Everything a page needs to import a manuscript through its controller's ContentImportHost: the
// paste dialog and the full-window preview. A page holds one
// `ContentImportFlow { host: controller.contentImport }`; it takes no room of its own. Problems
// that keep either open reach the page as its controller's outcomes. Both are made when the host
// first asks for one of them: the preview is a whole form, and most visits of a page import nothing.
Item {
    id: flow

    required property ContentImportHost host

    Loader {
        id: screens
        active: false

        sourceComponent: Item {
            readonly property ContentPasteDialog pasteDialog: paste
            readonly property ContentImportPreviewPage previewPage: preview

            ContentPasteDialog {
                id: paste
                importHost: flow.host
            }

            ContentImportPreviewPage {
                id: preview
                host: flow.host
            }
        }
    }

    // The screens listen to the host themselves once made; the request that makes them is passed on.
    Connections {
        target: flow.host
        enabled: !screens.active

        function onPasteRequested() {
            screens.active = true
            screens.item.pasteDialog.openEmpty()
        }

        function onPreviewOpened() {
            screens.active = true
            screens.item.previewPage.open()
        }
    }
}
