import QtQuick
import Corvadi

// The publication editors of the content item's page, one per platform in the canonical order,
// 16 apart. The page places it in its "发布" section:
//     PlatformPublicationEditors { width: parent.width; editors: controller.publications }
// Each editor changes its state at once; the page's save reads and checks them.
Column {
    id: list

    required property PublicationEditors editors

    spacing: 16

    Repeater {
        model: list.editors.editors

        PlatformPublicationEditor {
            required property var modelData
            required property int index

            objectName: "publicationEditor" + index
            width: list.width
            editor: modelData
        }
    }
}
