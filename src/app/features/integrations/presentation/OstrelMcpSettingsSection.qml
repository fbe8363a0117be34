import QtQuick
import Corvadi

// The settings page's integrations area: how outside AI assistants reach the user's library through
// the remote MCP server, opening ChatGPT, copying the server's address and the setup guide. Without
// an address (an unconfigured build) copying and the guide are unavailable.
Item {
    id: section

    required property OstrelMcpSettingsSectionController controller

    objectName: "mcpSettingsSection"
    implicitHeight: card.implicitHeight

    AppActionNotices {
        target: section.controller
    }

    SettingsSectionCard {
        id: card
        width: parent.width
        title: "连接 ChatGPT / Codex"
        description: "安装“Corvadi Remote MCP”后，你可以让 AI 将灵感、讨论和完整稿件直接保存到工作台，也可以搜索和读取已有内容。"

        Column {
            width: parent.width
            spacing: Theme.spacing.lg

            Flow {
                width: parent.width
                spacing: Theme.spacing.sm

                AppButton {
                    objectName: "openChatGpt"
                    text: "打开 ChatGPT 网页版"
                    iconName: "open_in_new"
                    onClicked: section.controller.openChatGpt()
                }

                AppButton {
                    objectName: "copyMcpEndpoint"
                    variant: AppButton.Outlined
                    text: "复制 MCP 地址"
                    iconName: "content_copy"
                    enabled: section.controller.hasEndpoint
                    onClicked: section.controller.copyEndpoint()
                }

                AppButton {
                    objectName: "showMcpGuide"
                    variant: AppButton.Text
                    text: "查看使用方法"
                    iconName: "help"
                    enabled: section.controller.hasEndpoint
                    onClicked: guide.open()
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.colors.border
            }

            AppText {
                role: Theme.typography.labelLarge
                text: "连接后可以直接说"
            }

            Repeater {
                model: ["“把上面的完整口播稿保存到Corvadi内容库。”", "“把这个想法保存到Corvadi素材库。”",
                        "“查找我素材库中关于 MCP 的内容。”"]

                TextEdit {
                    required property string modelData

                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font: Theme.typography.bodyMedium.font
                    color: Theme.colors.textPrimary
                    selectionColor: Theme.colors.brandSoft
                    text: modelData
                }
            }
        }
    }

    AppDialog {
        id: guide
        objectName: "mcpGuide"
        title: "首次连接Corvadi"
        contentColumnWidth: 560
        primaryText: "完成"
        cancelText: ""
        onPrimaryTriggered: accept()

        Repeater {
            model: ["1. 使用浏览器打开 ChatGPT。", "2. 进入“插件”，点击添加或创建自定义 MCP。",
                    "3. 名称填写“Corvadi Remote MCP”。", "4. 服务器地址填写："]

            AppText {
                required property string modelData

                width: parent.width
                text: modelData
                wrapMode: Text.Wrap
            }
        }

        TextEdit {
            objectName: "mcpGuideEndpoint"
            width: parent.width
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            font: Theme.typography.bodyMedium.font
            color: Theme.colors.brand
            selectionColor: Theme.colors.brandSoft
            text: section.controller.endpoint
        }

        Repeater {
            model: ["5. 创建并安装插件。", "6. 使用当前Corvadi账号登录并同意授权。", "7. 新建一个 Chat 或 Work 对话。",
                    "8. 选择“Corvadi Remote MCP”。", "9. 发送“列出我的Corvadi项目”验证连接。"]

            AppText {
                required property string modelData

                width: parent.width
                text: modelData
                wrapMode: Text.Wrap
            }
        }

        AppText {
            width: parent.width
            topPadding: Theme.spacing.sm
            text: "添加完成后，ChatGPT 和 Codex 可以使用同一个Corvadi插件。"
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }
}
