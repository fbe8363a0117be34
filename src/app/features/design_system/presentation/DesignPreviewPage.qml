import QtQuick
import Corvadi

// The reference page of the visual language at "/design-preview": colour tokens, both themes side
// by side, the text scale, buttons, cards, inputs, tags and progress, all drawn with the real
// theme. It changes nothing but the theme mode; its texts can be selected with the mouse.
Rectangle {
    id: page

    required property DesignPreviewController controller

    objectName: "designPreviewPage"
    color: Theme.colors.background

    // Places a sample in a 48 high cell, centred across, so a wrapping row of samples of different
    // heights lines up.
    component Cell: Item {
        default property alias sample: holder.data

        implicitWidth: holder.childrenRect.width
        implicitHeight: 48

        Item {
            id: holder
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    component SampleHeading: Row {
        property alias iconName: icon.name
        property alias iconColor: icon.color
        property alias title: heading.text

        spacing: 10

        AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            size: 22
        }

        PreviewText {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            role: Theme.typography.titleLarge
        }
    }

    AppBar {
        id: appBar
        width: parent.width
        title: "Design System"

        AppIconButton {
            objectName: "designPreviewThemeToggle"
            iconName: Theme.dark ? "light_mode" : "dark_mode"
            toolTip: "切换亮暗模式"
            onClicked: page.controller.toggle(Theme.dark)
        }
    }

    Flickable {
        id: scroller
        objectName: "designPreviewScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: body.height + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            x: (scroller.width - width) / 2
            y: 24
            width: Math.min(1120, scroller.width - (AppLayout.isCompact(page.width) ? 32 : 48))
            spacing: 56

            PreviewHeader {
                width: body.width
                windowWidth: page.width
                controller: page.controller
            }

            PreviewSection {
                width: body.width
                eyebrow: "FOUNDATION"
                title: "Color system"
                description: "品牌绿保持克制，功能色只在传达数据、提醒与错误时出现。"

                Flow {
                    width: parent.width
                    spacing: 16

                    ColorSwatch {
                        label: "Brand / Jade"; description: "Primary action"
                        tone: Theme.colors.brand; softTone: Theme.colors.brandSoft
                    }
                    ColorSwatch {
                        label: "Data / Cyan"; description: "Metrics & charts"
                        tone: Theme.colors.data; softTone: Theme.colors.dataSoft
                    }
                    ColorSwatch {
                        label: "Warning / Amber"; description: "Needs attention"
                        tone: Theme.colors.warning; softTone: Theme.colors.warningSoft
                    }
                    ColorSwatch {
                        label: "Error / Red"; description: "Destructive & error"
                        tone: Theme.colors.error; softTone: Theme.colors.errorSoft
                    }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "MODES"
                title: "Light / Dark"
                description: "暖灰白与炭黑表面使用一致的层级关系，不依赖纯白或纯黑制造对比。"

                Grid {
                    objectName: "modeComparison"
                    width: parent.width
                    columns: page.width >= 700 ? 2 : 1
                    spacing: 16

                    ModePanel {
                        width: (parent.width - (parent.columns - 1) * parent.spacing) / parent.columns
                        label: "LIGHT MODE"
                        tokens: Theme.lightColors
                        shadows: Theme.lightShadows
                    }
                    ModePanel {
                        width: (parent.width - (parent.columns - 1) * parent.spacing) / parent.columns
                        label: "DARK MODE"
                        tokens: Theme.darkColors
                        shadows: Theme.darkShadows
                    }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "TYPE"
                title: "Typography"
                description: "紧凑但不拥挤，标题明确，正文保持稳定的阅读节奏。"

                AppCard {
                    width: parent.width
                    padding: 24

                    Column {
                        width: parent.width
                        spacing: 14

                        PreviewText { width: parent.width; role: Theme.typography.displaySmall; text: "Display / 36" }
                        PreviewText { width: parent.width; role: Theme.typography.headlineMedium; text: "Headline / 28" }
                        PreviewText { width: parent.width; role: Theme.typography.titleLarge; text: "Title / 20" }
                        PreviewText {
                            width: parent.width
                            role: Theme.typography.bodyLarge
                            color: Theme.colors.textSecondary
                            text: "Body / 16 — 把复杂工作拆成清晰、可信赖的下一步。"
                        }
                        PreviewText {
                            width: parent.width
                            role: Theme.typography.labelMedium
                            letterSpacing: 1.1
                            color: Theme.colors.brand
                            text: "LABEL / 12 / MEDIUM"
                        }
                    }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "ACTIONS"
                title: "Buttons"

                Flow {
                    width: parent.width
                    spacing: 12

                    Cell { AppButton { iconName: "add"; text: "主要操作" } }
                    Cell { AppButton { variant: AppButton.Outlined; iconName: "tune"; text: "次要操作" } }
                    Cell { AppButton { variant: AppButton.Text; text: "文字操作" } }
                    Cell { AppButton { enabled: false; text: "禁用状态" } }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "SURFACES"
                title: "Cards & elevation"

                Flow {
                    width: parent.width
                    spacing: 20

                    AppCard {
                        width: Math.min(320, parent.width)
                        padding: 20

                        Column {
                            width: parent.width
                            spacing: 10

                            SampleHeading { iconName: "dashboard"; iconColor: Theme.colors.brand; title: "Standard card" }
                            PreviewText {
                                width: parent.width
                                color: Theme.colors.textSecondary
                                text: "通过边框和表面层级组织内容，不依赖浓重阴影。"
                            }
                        }
                    }

                    Item {
                        width: Math.min(320, parent.width)
                        height: raised.height

                        AppShadow {
                            anchors.fill: raised
                            shadow: Theme.shadows.raised
                            radius: raised.radius
                        }

                        Rectangle {
                            id: raised
                            width: parent.width
                            height: raisedContent.height + 40
                            radius: Theme.radii.card
                            color: Theme.colors.elevatedSurface

                            Column {
                                id: raisedContent
                                x: 20
                                y: 20
                                width: parent.width - 40
                                spacing: 10

                                SampleHeading { iconName: "layers"; iconColor: Theme.colors.data; title: "Elevated surface" }
                                PreviewText {
                                    width: parent.width
                                    color: Theme.colors.textSecondary
                                    text: "只在需要强调浮层关系时使用柔和阴影。"
                                }
                            }
                        }
                    }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "FORMS"
                title: "Input"

                Flow {
                    width: parent.width
                    spacing: 16

                    AppTextField {
                        width: Math.min(340, parent.width)
                        label: "任务标题"
                        placeholderText: "输入下一步行动"
                    }
                    AppTextField {
                        width: Math.min(340, parent.width)
                        iconName: "search"
                        placeholderText: "搜索项目或内容"
                    }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "METADATA"
                title: "Tags & status"

                Flow {
                    width: parent.width
                    spacing: 10

                    Cell { AppChip { checkable: false; text: "内容策划" } }
                    Cell { AppChip { checkable: false; iconName: "schedule"; text: "本周" } }
                    Cell { StatusPill { label: "进行中"; tone: Theme.colors.data; softTone: Theme.colors.dataSoft } }
                    Cell { StatusPill { label: "已完成"; tone: Theme.colors.brand; softTone: Theme.colors.brandSoft } }
                    Cell { StatusPill { label: "需注意"; tone: Theme.colors.warning; softTone: Theme.colors.warningSoft } }
                    Cell { StatusPill { label: "失败"; tone: Theme.colors.error; softTone: Theme.colors.errorSoft } }
                }
            }

            PreviewSection {
                width: body.width
                eyebrow: "FEEDBACK"
                title: "Progress"

                AppCard {
                    width: parent.width
                    padding: 20

                    Row {
                        width: parent.width
                        spacing: 24

                        Column {
                            width: parent.width - circle.width - parent.spacing
                            spacing: 10

                            Item {
                                width: parent.width
                                height: progressTitle.height

                                PreviewText {
                                    id: progressTitle
                                    role: Theme.typography.titleMedium
                                    text: "本周进度"
                                }

                                PreviewText {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    role: Theme.typography.labelLarge
                                    color: Theme.colors.brand
                                    text: "68%"
                                }
                            }

                            AppProgressBar {
                                width: parent.width
                                value: 0.68
                            }

                            PreviewText {
                                width: parent.width
                                color: Theme.colors.textSecondary
                                text: "17 / 25 项已完成"
                            }
                        }

                        AppCircularProgress {
                            id: circle
                            anchors.verticalCenter: parent.verticalCenter
                            value: 0.68
                        }
                    }
                }
            }
        }
    }
}
