import QtQuick
import QtQuick.Templates as T
import Corvadi

// A labelled single choice over `model`, an array of choices ({ label, value }). `value` is the chosen
// entry's value (an owner binds it to its state); choosing an entry emits `chosen(value)` and the
// field keeps showing `value`, so an owner that changes its state in reply, or replaces the
// entries, is shown at once. A value not among the entries shows an empty field. Up/Down choose
// without opening; Space opens.
T.ComboBox {
    id: control

    property string label
    property var value

    signal chosen(var value)

    // Reads the entries in JavaScript, so the bindings below follow both the value and the model.
    function entryIndex(wanted) {
        const entries = control.model
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].value === wanted)
                return i
        }
        return -1
    }

    function showValue() {
        currentIndex = Qt.binding(() => entryIndex(control.value))
    }

    textRole: "label"
    valueRole: "value"
    currentIndex: entryIndex(value)
    displayText: {
        const index = entryIndex(value)
        return index >= 0 ? model[index].label : ""
    }
    onActivated: (index) => {
        chosen(valueAt(index))
        showValue()
    }

    implicitWidth: 240
    implicitHeight: 56
    leftPadding: Theme.spacing.lg
    rightPadding: 44
    topPadding: Theme.spacing.xxl
    bottomPadding: Theme.spacing.sm
    focusPolicy: Qt.StrongFocus

    contentItem: AppText {
        objectName: control.objectName.length > 0 ? control.objectName + "Text" : ""
        role: Theme.typography.bodyLarge
        text: control.displayText
        color: control.enabled ? Theme.colors.textPrimary : Theme.colors.textTertiary
        elide: Text.ElideRight
    }

    AppText {
        x: control.leftPadding
        y: 6
        width: control.width - control.leftPadding - control.rightPadding
        height: 16
        role: Theme.typography.labelMedium
        text: control.label
        color: control.activeFocus ? Theme.colors.brand : Theme.colors.textSecondary
        elide: Text.ElideRight
    }

    indicator: AppIcon {
        x: control.width - width - 14
        y: (control.height - height) / 2
        name: control.popup.visible ? "expand_less" : "expand_more"
        color: control.enabled ? Theme.colors.textSecondary : Theme.colors.textTertiary
    }

    background: Rectangle {
        radius: Theme.radii.control
        color: Theme.colors.fill
        opacity: control.enabled ? 1 : 0.6
        border.width: control.activeFocus ? 1.5 : 1
        border.color: control.activeFocus ? Theme.colors.brand : Theme.colors.border
    }

    delegate: T.ItemDelegate {
        id: entry

        required property var modelData
        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 40
        leftPadding: Theme.spacing.md
        rightPadding: Theme.spacing.md
        highlighted: control.highlightedIndex === index

        contentItem: AppText {
            text: entry.modelData?.label ?? ""
            color: entry.index === control.currentIndex ? Theme.colors.brand : Theme.colors.textPrimary
            elide: Text.ElideRight
        }

        background: Rectangle {
            radius: Theme.radii.small
            color: entry.highlighted || entry.hovered ? Theme.colors.fill : "transparent"
        }
    }

    popup: T.Popup {
        y: control.height + 4
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
        padding: 6

        contentItem: ListView {
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            clip: true
            boundsBehavior: Flickable.StopAtBounds
        }

        background: Rectangle {
            radius: Theme.radii.card
            color: Theme.colors.elevatedSurface
            border.width: 1
            border.color: Theme.colors.border
        }
    }
}
