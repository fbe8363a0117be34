import QtQuick
import QtQuick.Templates as T
import Corvadi

// A multi-line input in the text field's look: the label at the top of the frame, then the text,
// at least `minimumLines` lines high, growing up to `maximumLines` lines (without limit at 0) and
// scrolling beyond. `lengthLimit` bounds typing only, as in
// AppTextField. Tab and Shift+Tab move focus instead of inserting a tab.
FocusScope {
    id: root

    property string label
    property string placeholderText
    property int minimumLines: 1
    property int maximumLines: 3
    property int lengthLimit: 0
    property alias text: area.text
    readonly property alias textArea: area

    readonly property real lineHeight: Theme.typography.bodyLarge.lineHeight
    readonly property real textHeight: {
        // The laid-out height: the implicit height of a wrapping text counts no wrapped lines.
        const grown = Math.max(area.contentHeight, lineHeight * Math.max(1, minimumLines))
        return maximumLines > 0 ? Math.min(grown, lineHeight * Math.max(maximumLines, minimumLines)) : grown
    }

    implicitWidth: 240
    implicitHeight: 24 + textHeight + 10

    Rectangle {
        objectName: "fieldFrame"
        anchors.fill: parent
        radius: Theme.radii.control
        color: Theme.colors.fill
        border.width: area.activeFocus ? 1.5 : 1
        border.color: area.activeFocus ? Theme.colors.brand : Theme.colors.border
    }

    AppText {
        x: 16
        y: 6
        width: root.width - 32
        height: 16
        role: Theme.typography.labelMedium
        text: root.label
        color: area.activeFocus ? Theme.colors.brand : Theme.colors.textSecondary
        elide: Text.ElideRight
    }

    Flickable {
        id: scroller
        x: 16
        y: 24
        width: root.width - 32
        height: root.textHeight
        contentWidth: width
        contentHeight: area.contentHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        T.TextArea.flickable: T.TextArea {
            id: area
            objectName: root.objectName.length > 0 ? root.objectName + "Input" : ""
            focus: true
            activeFocusOnTab: true
            padding: 0
            wrapMode: TextEdit.Wrap
            font: Theme.typography.bodyLarge.font
            color: root.enabled ? Theme.colors.textPrimary : Theme.colors.textTertiary
            selectionColor: Theme.colors.brandSoft
            selectedTextColor: Theme.colors.textPrimary
            placeholderText: root.placeholderText
            placeholderTextColor: Theme.colors.textTertiary
            TypingLimit.maximumLength: root.lengthLimit

            AppText {
                anchors.fill: parent
                verticalAlignment: Text.AlignTop
                role: Theme.typography.bodyMedium
                text: root.placeholderText
                color: Theme.colors.textTertiary
                elide: Text.ElideRight
                visible: area.length === 0 && area.preeditText.length === 0
            }

            Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        }
    }
}
