import QtQuick
import Corvadi

// Everything a page needs to import a manuscript through its controller's ContentImportHost: the
// paste dialog, the full-window preview and their notices. A page holds one
// `ContentImportFlow { host: controller.contentImport }`; it takes no room of its own.
Item {
    id: flow

    required property ContentImportHost host

    Connections {
        target: flow.host
        function onProblemNotice(message) { Notices.show(message, true) }
    }

    ContentPasteDialog {
        host: flow.host
    }

    ContentImportPreviewPage {
        host: flow.host
    }
}
