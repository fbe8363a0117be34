import QtQuick
import Corvadi

// Where the user pastes a finished manuscript. It opens empty when the host asks; "解析并预览" hands
// the text to the host, which keeps the dialog open and reports the problem while the text is blank.
AppDialog {
    id: dialog

    required property ContentImportHost importHost

    objectName: "contentPasteDialog"
    title: "粘贴完整稿件"
    primaryText: "解析并预览"
    contentColumnWidth: 720

    onOpened: manuscript.textArea.forceActiveFocus()
    onPrimaryTriggered: {
        if (importHost.submitPaste(manuscript.text))
            accept()
    }
    onRejected: importHost.cancelPaste()

    function openEmpty() {
        manuscript.text = ""
        open()
    }

    Connections {
        target: dialog.importHost
        function onPasteRequested() { dialog.openEmpty() }
    }

    AppTextArea {
        id: manuscript
        objectName: "pasteManuscript"
        width: parent.width
        minimumLines: 16
        maximumLines: 24
        placeholderText: "支持 Markdown，以及“标题：”“口播稿：”“话题：”等常见格式。"
    }
}
