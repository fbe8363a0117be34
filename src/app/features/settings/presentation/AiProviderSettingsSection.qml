import QtQuick
import Corvadi

// The settings page's AI area: the user's provider configurations, each with its chips, model, base
// URL and key status, and a menu of its actions; "添加 Provider" opens the editor. The add button
// and the menus wait while an operation runs. Every rule lives in the controller.
Item {
    id: section

    required property AiProviderSettingsSectionController controller

    objectName: "aiProviderSettingsSection"
    implicitHeight: card.implicitHeight

    AppActionNotices {
        target: section.controller
    }

    SettingsSectionCard {
        id: card
        width: parent.width
        title: "AI Providers"
        description: "配置 OpenAI-compatible Provider。配置与 API Key 按当前设备、当前用户安全保存；更换设备需重新配置。"

        action: AppButton {
            objectName: "addAiProvider"
            text: "添加 Provider"
            iconName: "add"
            enabled: !section.controller.locked
            onClicked: section.controller.add()
        }

        AppBusyIndicator {
            objectName: "aiProvidersLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: section.controller.loading
            running: visible
        }

        Column {
            objectName: "aiProviderEmpty"
            width: parent.width
            spacing: Theme.spacing.sm
            topPadding: Theme.spacing.lg
            bottomPadding: Theme.spacing.lg
            visible: !section.controller.loading && section.controller.rows.length === 0

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "smart_toy"
                size: 32
                color: Theme.colors.textTertiary
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                role: Theme.typography.titleMedium
                text: "还没有 AI Provider"
            }

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                role: Theme.typography.bodyMedium
                text: "添加并设为默认后，Content 页面即可使用 AI 创作。"
                color: Theme.colors.textTertiary
                wrapMode: Text.Wrap
            }
        }

        Column {
            width: parent.width
            visible: !section.controller.loading

            Repeater {
                model: section.controller.rows

                Column {
                    id: rowItem

                    required property aiProviderRow modelData
                    required property int index

                    width: parent.width
                    spacing: Theme.spacing.md

                    Rectangle {
                        width: parent.width
                        height: rowItem.index > 0 ? 1 : 0
                        color: Theme.colors.border
                    }

                    Item {
                        width: parent.width
                        height: Math.max(texts.implicitHeight, menuButton.height) + Theme.spacing.md

                        Column {
                            id: texts
                            width: parent.width - menuButton.width - Theme.spacing.md
                            spacing: Theme.spacing.xs

                            Flow {
                                width: parent.width
                                spacing: Theme.spacing.sm

                                AppText {
                                    objectName: "aiProviderName"
                                    role: Theme.typography.labelLarge
                                    text: rowItem.modelData.name
                                    textFormat: Text.PlainText
                                    width: Math.min(implicitWidth, texts.width)
                                    elide: Text.ElideRight
                                }

                                AppPill {
                                    objectName: "aiProviderDefaultChip"
                                    visible: rowItem.modelData.isDefault
                                    text: "默认内容模型"
                                    textColor: Theme.colors.brand
                                }

                                AppPill {
                                    text: rowItem.modelData.enabled ? "Enabled" : "Disabled"
                                    textColor: rowItem.modelData.enabled ? Theme.colors.data : Theme.colors.textTertiary
                                }
                            }

                            AppText {
                                width: parent.width
                                text: rowItem.modelData.detail
                                textFormat: Text.PlainText
                                color: Theme.colors.textSecondary
                                wrapMode: Text.WrapAnywhere
                            }

                            AppText {
                                objectName: "aiProviderKey"
                                width: parent.width
                                text: rowItem.modelData.keyText
                                color: rowItem.modelData.keyConfigured ? Theme.colors.brand : Theme.colors.warning
                            }
                        }

                        AppIconButton {
                            id: menuButton
                            objectName: "aiProviderMenu" + rowItem.index
                            anchors.right: parent.right
                            iconName: "more_vert"
                            toolTip: "操作"
                            enabled: !section.controller.locked
                            onClicked: menu.popup(menuButton, 0, menuButton.height)
                        }

                        AppLazyMenu {
                            id: menu

                            sourceComponent: AppMenu {
                                AppMenuItem {
                                    objectName: "aiProviderEdit"
                                    text: "编辑"
                                    onTriggered: section.controller.edit(rowItem.modelData.id)
                                }
                                AppMenuItem {
                                    objectName: "aiProviderMakeDefault"
                                    text: "设为默认内容模型"
                                    visible: rowItem.modelData.enabled && !rowItem.modelData.isDefault
                                    height: visible ? implicitHeight : 0
                                    onTriggered: section.controller.makeDefault(rowItem.modelData.id)
                                }
                                AppMenuItem {
                                    objectName: "aiProviderTest"
                                    text: "Test Connection"
                                    onTriggered: section.controller.testConnection(rowItem.modelData.id)
                                }
                                AppMenuItem {
                                    objectName: "aiProviderClearKey"
                                    text: "Clear API Key"
                                    visible: rowItem.modelData.keyConfigured
                                    height: visible ? implicitHeight : 0
                                    onTriggered: section.controller.clearKey(rowItem.modelData.id)
                                }
                                AppMenuItem {
                                    objectName: "aiProviderDelete"
                                    text: "删除 Provider"
                                    destructive: true
                                    onTriggered: section.controller.remove(rowItem.modelData.id)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AppDialogLoader {
        host: section.controller.editorHost
        sourceComponent: AiProviderEditorDialog {
            host: section.controller.editorHost
        }
    }

    AppDialogLoader {
        host: section.controller.confirmation
        sourceComponent: AppConfirmDialog {
            objectName: "aiProviderConfirm"
            host: section.controller.confirmation
        }
    }
}
