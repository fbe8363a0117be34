import QtQuick
import QtQuick.Templates as T
import Corvadi

// A single-line input: filled, corners 10, a 1 px border that turns 1.5 px brand on focus and
// 1 px error while `errorText` is set. The label sits in the field while it is empty and floats to
// its top edge once there is text or focus; the error text shows under the field. `lengthLimit`
// bounds typing only: a longer value set by the program shows whole (`maximumLength` would cut it).
T.TextField {
    id: control

    property string label
    property int lengthLimit: 0
    property string errorText
    // A Material icon at the start of the field, when given.
    property string iconName

    readonly property bool labelFloats: activeFocus || text.length > 0 || preeditText.length > 0
    readonly property real errorArea: errorText.length > 0 ? errorLabel.implicitHeight + 4 : 0

    implicitWidth: Math.max(200, placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: (label.length > 0 ? 56 : 48) + errorArea

    leftPadding: iconName.length > 0 ? 44 : 16
    rightPadding: Theme.spacing.lg
    // Under a floating label the value sits as low as in the text area and the choice field.
    topPadding: label.length > 0 ? 28 : 12
    bottomPadding: (label.length > 0 ? 4 : 12) + errorArea
    bottomInset: errorArea
    verticalAlignment: TextInput.AlignVCenter
    TypingLimit.maximumLength: lengthLimit

    // A value set by the program (an opened long title) shows from its start, not scrolled to its end.
    onTextChanged: if (!activeFocus) cursorPosition = 0

    font: Theme.typography.bodyLarge.font
    color: enabled ? Theme.colors.textPrimary : Theme.colors.textTertiary
    selectionColor: Theme.colors.brandSoft
    selectedTextColor: Theme.colors.textPrimary
    placeholderTextColor: Theme.colors.textTertiary

    AppIcon {
        x: 14
        y: (control.height - control.errorArea - height) / 2
        name: control.iconName
        color: Theme.colors.textTertiary
        visible: control.iconName.length > 0
    }

    AppText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        height: control.availableHeight
        role: Theme.typography.bodyMedium
        text: control.placeholderText
        color: control.placeholderTextColor
        visible: !control.length && !control.preeditText && (control.labelFloats || control.label.length === 0)
        elide: Text.ElideRight
    }

    AppText {
        id: floatingLabel
        x: control.leftPadding
        y: control.labelFloats ? 6 : 0
        width: control.availableWidth
        height: control.labelFloats ? 16 : control.height - control.errorArea
        role: control.labelFloats ? Theme.typography.labelMedium : Theme.typography.bodyMedium
        text: control.label
        color: control.errorText.length > 0 ? Theme.colors.error
             : control.activeFocus ? Theme.colors.brand : Theme.colors.textSecondary
        visible: control.label.length > 0
        elide: Text.ElideRight
    }

    AppText {
        id: errorLabel
        objectName: "errorText"
        x: 16
        y: control.height - control.errorArea + 4
        width: control.width - 32
        role: Theme.typography.labelMedium
        text: control.errorText
        color: Theme.colors.error
        wrapMode: Text.Wrap
        visible: control.errorText.length > 0
    }

    background: Rectangle {
        objectName: "fieldFrame"
        radius: Theme.radii.control
        color: Theme.colors.fill
        border.width: control.activeFocus && control.errorText.length === 0 ? 1.5 : 1
        border.color: control.errorText.length > 0 ? Theme.colors.error
                    : control.activeFocus ? Theme.colors.brand : Theme.colors.border
    }
}
