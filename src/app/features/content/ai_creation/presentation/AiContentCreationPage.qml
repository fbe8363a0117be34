import QtQuick
import Corvadi

// Drafts content with AI from a brief, pushed over the content board. While the providers load, a
// centred spinner; then the headline, and either the setup card (no usable default provider) or
// the form: the brief, the project and provider pickers (side by side when the window minus 48 is
// at least 720 wide), the target platforms, the duration and an extra requirement. "生成并预览"
// opens the draft in the import preview; a created item's page follows. Every rule lives in the
// controller.
AppDetailPage {
    id: page

    readonly property AiContentCreationPageController creation: controller
    readonly property bool showsForm: !creation.loading && creation.hasUsableProvider

    function focusPrompt() {
        if (showsForm)
            promptField.textArea.forceActiveFocus()
    }

    objectName: "aiContentCreationPage"
    title: "AI 创作"
    maximumWidth: 920
    refreshable: false
    spacing: Theme.spacing.lg
    scrollerObjectName: "aiCreationScroller"
    onBack: Router.pop()
    onShowsFormChanged: Qt.callLater(focusPrompt)
    Component.onCompleted: Qt.callLater(focusPrompt)

    AppBusyIndicator {
        objectName: "aiCreationLoading"
        parent: page
        anchors.centerIn: parent
        running: visible
        visible: page.creation.loading
    }

    AppText {
        width: parent.width
        role: Theme.typography.headlineMedium
        text: "从一个清晰请求开始"
        wrapMode: Text.Wrap
        visible: !page.creation.loading
    }

    AppText {
        width: parent.width
        text: "模型只生成 ContentDraft。你会先进入 Preview，确认后才保存为 Content。"
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
        visible: !page.creation.loading
    }

    AppStateCard {
        objectName: "aiCreationSetup"
        width: parent.width
        title: "尚未配置可用的默认 Provider"
        message: "请先前往 设置 → AI Providers 配置模型、API Key，并设为默认内容模型。"
        actionText: "前往 AI Providers"
        visible: !page.creation.loading && !page.creation.hasUsableProvider
        onActionTriggered: Router.go(AppRoutes.aiSettings)
    }

    AppCard {
        objectName: "aiCreationForm"
        width: parent.width
        padding: Theme.spacing.xxl
        visible: page.showsForm

        Column {
            width: parent.width
            spacing: Theme.spacing.lg

            AppTextArea {
                id: promptField
                objectName: "ai-creation-prompt"
                width: parent.width
                label: "主题 / 要求"
                placeholderText: "例如：写一篇关于 Plan Mode 问题的 45 秒口播"
                minimumLines: 4
                maximumLines: 8
                onTextChanged: page.creation.prompt = text
            }

            Grid {
                id: pickers

                readonly property bool sideBySide: page.Window.width - 48 >= 720
                readonly property real fieldWidth: sideBySide ? (width - columnSpacing) / 2 : width

                objectName: "aiCreationPickers"
                width: parent.width
                columns: sideBySide ? 2 : 1
                columnSpacing: Theme.spacing.lg
                rowSpacing: Theme.spacing.lg

                AppComboBox {
                    objectName: "aiCreationProject"
                    width: pickers.fieldWidth
                    label: "Project（可选）"
                    model: page.creation.projectChoices
                    value: page.creation.projectId
                    onChosen: value => page.creation.projectId = value
                }

                AppComboBox {
                    objectName: "aiCreationProvider"
                    width: pickers.fieldWidth
                    label: "Provider / Model"
                    model: page.creation.providerChoices
                    value: page.creation.shownProviderId
                    onChosen: value => page.creation.chooseProvider(value)
                }
            }

            AppText {
                width: parent.width
                role: Theme.typography.labelLarge
                text: "目标平台"
            }

            Flow {
                width: parent.width
                spacing: Theme.spacing.sm

                Repeater {
                    model: page.creation.platformChips

                    AppChip {
                        required property var modelData
                        objectName: "aiCreationPlatform"
                        checkable: false
                        text: modelData.label
                        checked: modelData.selected
                        onClicked: page.creation.togglePlatform(modelData.value)
                    }
                }
            }

            AppText {
                objectName: "aiCreationDuration"
                width: parent.width
                role: Theme.typography.labelLarge
                text: "目标时长：" + page.creation.durationSeconds + " 秒"
            }

            AppSlider {
                objectName: "aiCreationDurationSlider"
                width: parent.width
                from: page.creation.minimumDuration
                to: page.creation.maximumDuration
                stepSize: 5
                value: page.creation.durationSeconds
                valueText: page.creation.durationSeconds + " 秒"
                onMoved: page.creation.setDuration(value)
            }

            AppTextArea {
                objectName: "aiCreationExtra"
                width: parent.width
                label: "本次补充要求（可选）"
                minimumLines: 2
                maximumLines: 5
                onTextChanged: page.creation.extraRequirement = text
            }

            Item {
                width: parent.width
                height: generateButton.implicitHeight

                AppButton {
                    id: generateButton
                    objectName: "generate-ai-content"
                    anchors.right: parent.right
                    iconName: page.creation.generating ? "" : "auto_awesome"
                    text: page.creation.generating ? "生成中" : "生成并预览"
                    busy: page.creation.generating
                    busyShowsLabel: true
                    enabled: !page.creation.generating && !page.creation.busy
                    onClicked: page.creation.generate()
                }
            }
        }
    }

    AppActionNotices {
        target: page.creation
    }

    Connections {
        target: page.creation

        function onContentCreated(contentId) {
            Router.go(AppRoutes.contentDetail(contentId))
        }
    }

    ContentImportPreviewPage {
        host: page.creation.contentImport
    }
}
