import QtQuick
import QtQuick.Templates as T
import Corvadi

// One entry of the material library as a rounded tappable card: the title beside its type and
// status chips (and "同步冲突" when in conflict), the summary in at most three lines, the tags, and
// the source with the time it was collected. Enter, Return and Space open it like a tap.
T.ItemDelegate {
    id: view

    // The row's card, read by its role: a reused card takes its new row's card.
    required property inboxCard item
    readonly property inboxCard card: item

    signal openRequested()

    objectName: "inboxCard"
    implicitHeight: lines.implicitHeight + topPadding + bottomPadding
    padding: Theme.spacing.lg
    // The gap to the next card: rows of the page's list stand without spacing of their own.
    bottomInset: Theme.spacing.lg
    bottomPadding: 2 * Theme.spacing.lg
    focusPolicy: Qt.StrongFocus
    onClicked: openRequested()
    Keys.onReturnPressed: openRequested()
    Keys.onEnterPressed: openRequested()

    background: Rectangle {
        radius: Theme.radii.card
        color: Theme.colors.elevatedSurface
        border.width: view.visualFocus ? 2 : 0
        border.color: Theme.colors.brand
    }

    contentItem: Column {
        id: lines
        spacing: Theme.spacing.sm

        Row {
            width: parent.width
            spacing: Theme.spacing.sm

            AppText {
                objectName: "inboxCardTitle"
                width: parent.width - chips.width - parent.spacing
                role: Theme.typography.titleMedium
                text: view.card.title
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }

            Row {
                id: chips
                spacing: Theme.spacing.xs

                Repeater {
                    model: view.card.inConflict ? [view.card.typeLabel, view.card.statusLabel, "同步冲突"]
                                                : [view.card.typeLabel, view.card.statusLabel]

                    AppChip {
                        required property string modelData
                        required property int index
                        objectName: index === 2 ? "inboxConflictChip" : ""
                        checkable: false
                        focusPolicy: Qt.NoFocus
                        iconName: index === 2 ? "warning" : ""
                        text: modelData
                    }
                }
            }
        }

        AppText {
            width: parent.width
            text: view.card.summary
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        Flow {
            width: parent.width
            spacing: 6
            visible: view.card.tags.length > 0

            Repeater {
                model: view.card.tags

                AppText {
                    required property string modelData
                    color: Theme.colors.brand
                    text: modelData
                }
            }
        }

        Row {
            width: parent.width
            spacing: Theme.spacing.sm

            AppText {
                objectName: "inboxCardSource"
                width: parent.width - collected.width - parent.spacing
                color: Theme.colors.textTertiary
                text: view.card.sourceText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                id: collected
                color: Theme.colors.textTertiary
                text: view.card.collectedText
            }
        }
    }
}
