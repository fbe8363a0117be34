import QtQuick
import Corvadi

// Adds or edits an AI provider: a preset, the name, base URL and model, the API key (hidden until
// the eye button shows it, emptied whenever the dialog closes) and the two switches. "保存" checks
// the fields, each message under its field, and closes with the draft; "取消", Escape and a tap
// outside close it with nothing. Every rule lives in the host's editor.
AppDialog {
    id: dialog

    required host
    readonly property AiProviderEditor editor: host.editor

    objectName: "aiProviderEditor"
    title: editor.title
    contentColumnWidth: 620
    primaryText: "保存"

    onOpened: nameField.forceActiveFocus()
    onClosed: keyField.clear()
    onPrimaryTriggered: {
        if (dialog.editor.submit())
            accept()
    }

    AppComboBox {
        objectName: "aiProviderPreset"
        width: parent.width
        label: "Provider Preset"
        model: dialog.editor.presetChoices
        value: dialog.editor.preset
        onChosen: value => dialog.editor.choosePreset(value)
    }

    AppTextField {
        id: nameField
        objectName: "aiProviderNameField"
        width: parent.width
        label: "Provider Name"
        errorText: dialog.editor.nameError
        text: dialog.editor.name
        onTextEdited: dialog.editor.name = text
    }

    AppTextField {
        objectName: "aiProviderBaseUrlField"
        width: parent.width
        label: "Base URL"
        errorText: dialog.editor.baseUrlError
        text: dialog.editor.baseUrl
        onTextEdited: dialog.editor.baseUrl = text
    }

    AppTextField {
        objectName: "aiProviderModelField"
        width: parent.width
        label: "Model"
        errorText: dialog.editor.modelError
        text: dialog.editor.model
        onTextEdited: dialog.editor.model = text
    }

    AppTextField {
        id: keyField
        objectName: "ai-provider-api-key"
        width: parent.width
        label: dialog.editor.apiKeyLabel
        errorText: dialog.editor.apiKeyError
        echoMode: dialog.editor.keyHidden ? TextInput.Password : TextInput.Normal
        rightPadding: 52
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        onTextEdited: dialog.editor.apiKey = text

        AppIconButton {
            objectName: "aiProviderKeyVisibility"
            anchors.right: parent.right
            anchors.rightMargin: 4
            y: (parent.height - parent.errorArea - height) / 2
            iconName: dialog.editor.keyHidden ? "visibility" : "visibility_off"
            toolTip: dialog.editor.keyHidden ? "显示" : "隐藏"
            onClicked: dialog.editor.toggleKeyHidden()
        }
    }

    Row {
        spacing: Theme.spacing.md

        AppSwitch {
            objectName: "aiProviderEnabled"
            anchors.verticalCenter: parent.verticalCenter
            checked: dialog.editor.enabled
            onToggled: dialog.editor.enabled = checked
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Enabled"
        }
    }

    Row {
        spacing: Theme.spacing.md

        AppSwitch {
            objectName: "aiProviderDefault"
            anchors.verticalCenter: parent.verticalCenter
            enabled: dialog.editor.enabled
            checked: dialog.editor.isDefault
            onToggled: dialog.editor.isDefault = checked
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "设为默认内容模型"
            color: dialog.editor.enabled ? Theme.colors.textPrimary : Theme.colors.textTertiary
        }
    }
}
