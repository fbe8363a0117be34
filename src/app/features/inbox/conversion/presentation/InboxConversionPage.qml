import QtQuick
import Corvadi

// Turns one material entry into content: while the entry loads, a centred spinner; a missing entry
// shows the load's failure. Without a session, the setup of Draft V1 (the source card, then the
// providers, project, platforms, duration and requirement, or the way to the AI settings); with
// one, the workspace: from a window of 800 px the source card scrolls in its own column beside
// the draft editor, narrower both scroll as one list, and while the session is active the bar of
// revision chips, feedback and step buttons stays below them. Every rule lives in the controller.
AppDetailPage {
    id: page

    readonly property InboxConversionPageController conversion: controller
    readonly property bool shown: !conversion.loading && conversion.hasItem
    readonly property bool wide: page.Window.width >= 800
    readonly property real sourceColumnWidth: 330

    objectName: "inboxConversionPage"
    title: "素材创作"
    maximumWidth: conversion.hasSession ? 1200 : 860
    refreshable: false
    scrolls: !conversion.hasSession
    spacing: Theme.spacing.lg
    scrollerObjectName: "inboxConversionScroller"
    onBack: Router.canPop ? Router.pop() : Router.go(AppRoutes.inboxDetail(conversion.inboxId))

    actions: [
        AppButton {
            objectName: "inboxConversionCancel"
            variant: AppButton.Text
            text: "放弃本次创作"
            visible: page.conversion.sessionActive
            enabled: !page.conversion.stepping && !page.conversion.busy
            onClicked: page.conversion.cancel()
        }
    ]

    AppBusyIndicator {
        objectName: "inboxConversionLoading"
        parent: page
        anchors.centerIn: parent
        running: visible
        visible: page.conversion.loading
    }

    AppText {
        objectName: "inboxConversionLoadError"
        parent: page
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing.xxl, 480)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.conversion.errorText
        visible: !page.conversion.loading && !page.conversion.hasItem
    }

    SourceCard {
        width: parent.width
        visible: page.shown && !page.conversion.hasSession
    }

    SetupCard {
        width: parent.width
        visible: page.shown && !page.conversion.hasSession
    }

    panes: Item {
        id: workspace

        readonly property real margin: (width - page.contentAreaWidth) / 2

        anchors.fill: parent
        visible: page.shown

        PaneScroller {
            objectName: "inboxConversionSourceScroller"
            width: workspace.margin + page.sourceColumnWidth
            columnX: workspace.margin
            columnWidth: page.sourceColumnWidth
            visible: page.wide

            SourceCard {
                width: parent.width
            }
        }

        PaneScroller {
            objectName: "inboxConversionEditorScroller"
            x: page.wide ? workspace.margin + page.sourceColumnWidth + Theme.spacing.lg : 0
            width: parent.width - x
            columnX: page.wide ? 0 : workspace.margin
            columnWidth: page.wide ? page.contentAreaWidth - page.sourceColumnWidth - Theme.spacing.lg
                                   : page.contentAreaWidth

            SourceCard {
                width: parent.width
                visible: !page.wide
            }

            DraftEditor {
                width: parent.width
            }
        }
    }

    footer: Item {
        width: parent.width
        height: bottomBar.height + Theme.spacing.lg
        visible: page.shown && page.conversion.sessionActive

        BottomActions {
            id: bottomBar
            x: (parent.width - width) / 2
            width: page.contentAreaWidth
        }
    }

    // One of the workspace's scrolling columns: its cards stand in a column `columnWidth` wide at
    // `columnX`, so the margin beside it scrolls it too.
    component PaneScroller: Flickable {
        id: scroller

        default property alias cards: paneColumn.data
        property real columnX
        property real columnWidth

        height: parent.height
        contentWidth: width
        contentHeight: paneColumn.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: paneColumn
            x: scroller.columnX
            width: scroller.columnWidth
            topPadding: Theme.spacing.xxl
            bottomPadding: Theme.spacing.xxl
            spacing: Theme.spacing.lg
        }
    }

    component SourceCard: AppCard {
        objectName: "inboxConversionSource"
        padding: Theme.spacing.xl

        Column {
            width: parent.width
            spacing: Theme.spacing.sm

            AppText {
                role: Theme.typography.titleMedium
                text: "原始素材"
            }

            TextEdit {
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                font: Theme.typography.titleMedium.font
                color: Theme.colors.textPrimary
                text: page.conversion.source.title ?? ""
            }

            TextEdit {
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                font: Theme.typography.bodyMedium.font
                color: Theme.colors.textSecondary
                text: page.conversion.source.summary ?? ""
            }

            Repeater {
                model: page.conversion.source.sections ?? []

                Column {
                    required property var modelData
                    width: parent.width

                    AppText {
                        role: Theme.typography.labelLarge
                        font.bold: true
                        text: modelData.label
                    }

                    TextEdit {
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.Wrap
                        font: Theme.typography.bodyMedium.font
                        color: Theme.colors.textPrimary
                        text: modelData.text
                    }
                }
            }
        }
    }

    component SetupCard: AppCard {
        objectName: "inboxConversionSetup"
        padding: Theme.spacing.xxl

        Column {
            width: parent.width
            spacing: Theme.spacing.lg

            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "尚未配置可用的 AI Provider。"
                visible: !page.conversion.hasProvider
            }

            AppButton {
                objectName: "inboxConversionSettings"
                text: "前往设置"
                visible: !page.conversion.hasProvider
                onClicked: Router.go(AppRoutes.aiSettings)
            }

            Column {
                width: parent.width
                spacing: Theme.spacing.lg
                visible: page.conversion.hasProvider

                AppText {
                    role: Theme.typography.titleLarge
                    text: "创建 Draft V1"
                }

                AppComboBox {
                    objectName: "inboxConversionProvider"
                    width: parent.width
                    label: "AI Provider"
                    model: page.conversion.providerChoices
                    value: page.conversion.providerId
                    onChosen: value => page.conversion.chooseProvider(value)
                }

                AppComboBox {
                    objectName: "inboxConversionProject"
                    width: parent.width
                    label: "Project（可选）"
                    model: page.conversion.projectChoices
                    value: page.conversion.projectId
                    onChosen: value => page.conversion.chooseProject(value)
                }

                AppText {
                    role: Theme.typography.labelLarge
                    text: "目标平台"
                }

                Flow {
                    width: parent.width
                    spacing: Theme.spacing.sm

                    Repeater {
                        model: page.conversion.platformChips

                        AppChip {
                            required property var modelData
                            objectName: "inboxConversionPlatform"
                            checkable: false
                            text: modelData.label
                            checked: modelData.selected
                            onClicked: page.conversion.togglePlatform(modelData.value)
                        }
                    }
                }

                AppText {
                    objectName: "inboxConversionDuration"
                    role: Theme.typography.labelLarge
                    text: "目标时长：" + page.conversion.durationSeconds + " 秒"
                }

                AppSlider {
                    objectName: "inboxConversionDurationSlider"
                    width: parent.width
                    from: 30
                    to: 60
                    stepSize: 5
                    value: page.conversion.durationSeconds
                    valueText: page.conversion.durationSeconds + " 秒"
                    onMoved: page.conversion.setDuration(value)
                }

                AppTextArea {
                    objectName: "inboxConversionRequirement"
                    width: parent.width
                    label: "本次要求（可选）"
                    placeholderText: "例如：先给结论，控制 45 秒。"
                    minimumLines: 2
                    maximumLines: 5
                    onTextChanged: page.conversion.requirement = text
                }

                AppButton {
                    objectName: "inboxConversionGenerate"
                    iconName: "auto_awesome"
                    text: "生成 V1"
                    busy: page.conversion.stepping
                    busyShowsLabel: true
                    enabled: !page.conversion.stepping && !page.conversion.busy
                    onClicked: page.conversion.generate()
                }
            }
        }
    }

    component DraftField: AppTextArea {
        required property string field
        objectName: "inboxConversionField-" + field
        width: parent.width
        maximumLines: 8
        enabled: page.conversion.editable
    }

    component DraftEditor: AppCard {
        id: editor

        readonly property var fields: ["title", "subtitle", "summary", "hook", "script", "visualPlan", "coverTitle",
            "coverSubtitle", "topics", "notes"]
        // A different revision gets a fresh editor: unsaved edits are dropped.
        readonly property string revisionId: page.conversion.viewedRevisionId
        property var platforms: []
        property string projectId

        function reset() {
            const draft = page.conversion.draft
            platforms = (draft.platforms ?? []).filter(chip => chip.selected).map(chip => chip.value)
            projectId = draft.projectId ?? ""
            for (let index = 0; index < fields.length; ++index)
                fieldColumn.children[index].text = draft[fields[index]] ?? ""
        }

        function form() {
            const values = { platforms: editor.platforms, projectId: editor.projectId }
            for (let index = 0; index < editor.fields.length; ++index)
                values[editor.fields[index]] = fieldColumn.children[index].text
            return values
        }

        objectName: "inboxConversionEditor"
        padding: Theme.spacing.xl
        Component.onCompleted: reset()
        onRevisionIdChanged: reset()

        Column {
            width: parent.width
            spacing: Theme.spacing.md

            Item {
                width: parent.width
                height: saveButton.implicitHeight

                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    role: Theme.typography.titleMedium
                    text: "Current Draft"
                }

                AppButton {
                    id: saveButton
                    objectName: "inboxConversionSave"
                    anchors.right: parent.right
                    variant: AppButton.Outlined
                    text: "保存人工版本"
                    enabled: page.conversion.editable
                    onClicked: page.conversion.save(editor.form())
                }
            }

            Column {
                id: fieldColumn
                width: parent.width
                spacing: Theme.spacing.md

                DraftField { field: "title"; label: "标题" }
                DraftField { field: "subtitle"; label: "副标题" }
                DraftField { field: "summary"; label: "Summary"; minimumLines: 2 }
                DraftField { field: "hook"; label: "Hook"; minimumLines: 2 }
                DraftField { field: "script"; label: "完整稿件"; minimumLines: 12; maximumLines: 30 }
                DraftField { field: "visualPlan"; label: "画面方案"; minimumLines: 4 }
                DraftField { field: "coverTitle"; label: "封面标题" }
                DraftField { field: "coverSubtitle"; label: "封面副标题" }
                DraftField { field: "topics"; label: "话题（用逗号或顿号分隔）" }
                DraftField { field: "notes"; label: "Notes"; minimumLines: 3 }
            }

            AppComboBox {
                objectName: "inboxConversionEditorProject"
                width: parent.width
                label: "Project（可选）"
                model: page.conversion.projectChoices
                value: editor.projectId
                onChosen: value => {
                    if (page.conversion.editable)
                        editor.projectId = value
                }
            }

            Flow {
                width: parent.width
                spacing: Theme.spacing.sm

                Repeater {
                    model: page.conversion.draft.platforms ?? []

                    AppChip {
                        required property var modelData
                        objectName: "inboxConversionEditorPlatform"
                        checkable: false
                        text: modelData.label
                        checked: editor.platforms.indexOf(modelData.value) >= 0
                        onClicked: {
                            if (!page.conversion.editable)
                                return
                            const chosen = editor.platforms.slice()
                            const at = chosen.indexOf(modelData.value)
                            if (at >= 0)
                                chosen.splice(at, 1)
                            else
                                chosen.push(modelData.value)
                            editor.platforms = chosen
                        }
                    }
                }
            }
        }
    }

    component BottomActions: AppCard {
        id: bar

        readonly property bool roomy: width >= 720

        objectName: "inboxConversionBottomBar"
        padding: Theme.spacing.lg

        Column {
            width: parent.width
            spacing: Theme.spacing.md

            ListView {
                objectName: "inboxConversionRevisions"
                width: parent.width
                height: 42
                orientation: ListView.Horizontal
                spacing: Theme.spacing.sm
                clip: true
                model: page.conversion.revisionChips

                delegate: AppChip {
                    required property var modelData
                    objectName: "inboxConversionRevision"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    checkable: false
                    iconName: modelData.ai ? "auto_awesome" : "person"
                    text: modelData.label
                    checked: modelData.viewed
                    enabled: !page.conversion.stepping
                    onClicked: page.conversion.pickRevision(modelData.id)
                }
            }

            Item {
                id: actions

                readonly property int buttonCount: page.conversion.historical ? 3 : 2
                // Below the field, the buttons share its width.
                readonly property real sharedWidth: (width - (buttonCount - 1) * Theme.spacing.sm) / buttonCount

                width: parent.width
                height: bar.roomy ? feedbackField.implicitHeight
                    : feedbackField.implicitHeight + Theme.spacing.sm + buttons.implicitHeight

                AppTextField {
                    id: feedbackField
                    objectName: "inboxConversionFeedback"
                    width: bar.roomy ? parent.width - buttons.implicitWidth - Theme.spacing.sm : parent.width
                    placeholderText: "告诉 AI 怎么修改……"
                    enabled: !page.conversion.stepping
                    onTextChanged: page.conversion.feedback = text
                    onAccepted: {
                        if (!page.conversion.historical)
                            page.conversion.revise()
                    }

                    Connections {
                        target: page.conversion
                        function onFeedbackCleared() { feedbackField.clear() }
                    }
                }

                Row {
                    id: buttons
                    x: bar.roomy ? feedbackField.width + Theme.spacing.sm : 0
                    y: bar.roomy ? (feedbackField.height - height) / 2 : feedbackField.height + Theme.spacing.sm
                    spacing: Theme.spacing.sm

                    AppButton {
                        objectName: "inboxConversionRestore"
                        width: bar.roomy ? implicitWidth : actions.sharedWidth
                        variant: AppButton.Outlined
                        iconName: "restore"
                        text: "恢复此版本"
                        visible: page.conversion.historical
                        enabled: !page.conversion.stepping && !page.conversion.busy
                        onClicked: page.conversion.restore()
                    }

                    AppButton {
                        objectName: "inboxConversionRevise"
                        width: bar.roomy ? implicitWidth : actions.sharedWidth
                        variant: AppButton.Tonal
                        iconName: "auto_awesome"
                        text: "生成新版"
                        enabled: !page.conversion.historical && !page.conversion.stepping && !page.conversion.busy
                        onClicked: page.conversion.revise()
                    }

                    AppButton {
                        objectName: "inboxConversionConfirm"
                        width: bar.roomy ? implicitWidth : actions.sharedWidth
                        iconName: "check"
                        text: "确认成为 Content"
                        enabled: !page.conversion.historical && !page.conversion.stepping && !page.conversion.busy
                        onClicked: page.conversion.confirm()
                    }
                }
            }
        }
    }

    AppActionNotices {
        target: page.conversion
    }

    AppDialogLoader {
        host: page.conversion.confirmation
        sourceComponent: AppConfirmDialog {
            host: page.conversion.confirmation
        }
    }

    Connections {
        target: page.conversion

        function onContentConfirmed(contentId) {
            Router.go(AppRoutes.contentDetail(contentId))
        }

        function onLeft() {
            Router.go(AppRoutes.inboxDetail(page.conversion.inboxId))
        }
    }
}
