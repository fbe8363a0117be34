import QtQuick
import Corvadi

// One platform's publication on the content item's page: the platform and its switch and, while
// switched on, the status, the planned and actual times and the original link. Switching off a
// publication with an actual time, a link or a post id asks first (the page's confirm dialog);
// "取消" keeps it on.
Rectangle {
    id: box

    required property PublicationEditorState editor

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 32
    radius: Theme.radii.card
    color: editor.enabled ? Theme.colors.elevatedSurface : Theme.colors.fill
    border.width: 1
    border.color: editor.enabled ? Theme.colors.strongBorder : Theme.colors.border

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        Item {
            width: parent.width
            height: Math.max(platformLabel.implicitHeight, toggle.implicitHeight)

            AppText {
                id: platformLabel
                objectName: "publicationPlatform"
                anchors.left: parent.left
                anchors.right: toggle.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                role: Theme.typography.titleMedium
                text: box.editor.platformLabel
                elide: Text.ElideRight
            }

            AppSwitch {
                id: toggle
                objectName: "publicationSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: box.editor.enabled
                onToggled: {
                    if (checked)
                        box.editor.switchOn()
                    else
                        box.editor.switchOff()
                    checked = Qt.binding(() => box.editor.enabled)
                }
            }
        }

        Column {
            width: parent.width
            spacing: 16
            visible: box.editor.enabled

            AppComboBox {
                objectName: "publicationStatus"
                width: parent.width
                label: "发布状态"
                model: box.editor.statusChoices
                value: box.editor.status
                onChosen: (status) => box.editor.chooseStatus(status)
            }

            PublicationDateTimeField {
                objectName: "plannedTime"
                width: parent.width
                time: box.editor.plannedTime
            }

            PublicationDateTimeField {
                objectName: "actualTime"
                width: parent.width
                time: box.editor.actualTime
            }

            AppTextField {
                objectName: "publicationLink"
                width: parent.width
                label: "原始链接"
                placeholderText: "https://"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                text: box.editor.link
                errorText: box.editor.linkError
                onTextEdited: box.editor.setLink(text)
            }
        }
    }
}
