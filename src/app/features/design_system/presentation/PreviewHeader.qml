import QtQuick
import Corvadi

// The head of the design preview: the eyebrow, the motto and its line, and the three-way choice
// of the theme mode, at the end of the row from 760 of window width, below the text (in a strip
// that scrolls sideways) on narrower windows.
Item {
    id: header

    required property DesignPreviewController controller
    property real windowWidth: width

    readonly property bool wide: windowWidth >= 760

    implicitHeight: wide ? Math.max(texts.height, strip.height) : texts.height + 20 + strip.height

    Column {
        id: texts
        width: header.wide ? header.width - strip.width - 24 : header.width
        spacing: 8

        PreviewText {
            width: parent.width
            role: Theme.typography.labelMedium
            letterSpacing: 1.2
            color: Theme.colors.brand
            text: "OSTREL / FOUNDATIONS"
        }

        PreviewText {
            width: parent.width
            role: Theme.typography.displaySmall
            text: "Productive, calm, enduring."
        }

        PreviewText {
            width: parent.width
            role: Theme.typography.bodyLarge
            color: Theme.colors.textSecondary
            text: "一套为长期使用而设计的克制视觉语言。层级来自排版、留白与表面，颜色只负责表达意图。"
        }
    }

    Flickable {
        id: strip
        x: header.wide ? header.width - width : 0
        y: header.wide ? texts.height - height : texts.height + 20
        width: header.wide ? choice.implicitWidth : header.width
        height: choice.implicitHeight
        contentWidth: choice.implicitWidth
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        AppSegmentedButton {
            id: choice
            objectName: "themeModeChoice"
            value: header.controller.mode
            options: header.controller.modeChoices
            onActivated: mode => header.controller.chooseMode(mode)
        }
    }
}
