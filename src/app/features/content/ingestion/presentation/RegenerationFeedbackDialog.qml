import QtQuick
import Corvadi

// Asks what the next version should change; "重新生成" starts the regeneration with the feedback
// and closes, and does nothing while the feedback is blank.
AppDialog {
    id: dialog

    required property ContentImportPreviewModel editor

    objectName: "regenerationDialog"
    title: "根据反馈重新生成"
    primaryText: "重新生成"
    contentColumnWidth: 520

    onAboutToShow: feedback.text = ""
    onOpened: feedback.textArea.forceActiveFocus()
    onPrimaryTriggered: {
        if (editor.regenerate(feedback.text))
            accept()
    }

    AppTextArea {
        id: feedback
        objectName: "regenerationFeedback"
        width: parent.width
        label: "对当前版本的反馈"
        minimumLines: 4
        maximumLines: 8
        placeholderText: "例如：开头更直接，减少说教感，口播控制在 45 秒内。"
    }
}
