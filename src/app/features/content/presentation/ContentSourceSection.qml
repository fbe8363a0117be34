import QtQuick
import Corvadi

// Where the item came from: its kind, the source's name, agent and original link when present,
// and the raw imported text behind a collapsed entry.
AppSectionFrame {
    id: section

    required property contentSourceSummary source
    property bool rawTextShown: false

    iconName: "link"
    title: "来源"
    description: source.typeLabel
    contentSpacing: 8

    AppText {
        width: parent.width
        text: "来源：" + section.source.name
        wrapMode: Text.Wrap
        visible: section.source.name.length > 0
    }

    AppText {
        width: parent.width
        text: "Agent：" + section.source.agent
        wrapMode: Text.Wrap
        visible: section.source.agent.length > 0
    }

    TextEdit {
        objectName: "contentSourceUrl"
        width: parent.width
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.WrapAnywhere
        font: Theme.typography.bodyMedium.font
        color: Theme.colors.textPrimary
        selectionColor: Theme.colors.brandSoft
        selectedTextColor: Theme.colors.textPrimary
        text: "原始链接：" + section.source.originalUrl
        visible: section.source.originalUrl.length > 0
    }

    AppButton {
        objectName: "original-import-script"
        variant: AppButton.Text
        iconName: section.rawTextShown ? "expand_less" : "expand_more"
        text: "原始导入稿件"
        visible: section.source.rawText.length > 0
        onClicked: section.rawTextShown = !section.rawTextShown
    }

    TextEdit {
        objectName: "originalImportScriptText"
        width: parent.width
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font: Theme.typography.bodyMedium.font
        color: Theme.colors.textSecondary
        selectionColor: Theme.colors.brandSoft
        selectedTextColor: Theme.colors.textPrimary
        text: section.source.rawText
        visible: section.rawTextShown && section.source.rawText.length > 0
    }
}
