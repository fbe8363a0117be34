import QtQuick
import Corvadi

// Everything a page needs to import a manuscript through its controller's ContentImportHost: the
// paste dialog and the full-window preview. A page holds one
// `ContentImportFlow { host: controller.contentImport }`; it takes no room of its own. Problems
// that keep either open reach the page as its controller's outcomes.
Item {
    id: flow

    required property ContentImportHost host

    ContentPasteDialog {
        importHost: flow.host
    }

    ContentImportPreviewPage {
        host: flow.host
    }
}
