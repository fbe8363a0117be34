import QtQuick
import QtQuick.Templates as T
import Corvadi

// The settings page: "设置" with its explanation, the error card of a failed settings load or save,
// then the eight areas: a navigation list beside the chosen area's section when the content is at
// least 720 wide, else a drop-down above it. Until the first settings load ends, only a centred
// progress indicator. Every rule lives in the controller.
Item {
    id: page

    required property SettingsPageController controller
    readonly property bool wide: root.contentAreaWidth >= 720
    // The section of each area, in the areas' order.
    readonly property list<Component> sections: [generalSection, contentSection, recordingSection, aiSection,
                                                 integrationsSection, privacySection, dataBackupSection,
                                                 aboutSection]

    objectName: "settingsPage"

    // An area's two lines: its label over its description, in the brand colour when selected.
    component CategoryLabel: Column {
        property var category
        property bool compact: false
        property bool selected: false

        spacing: compact ? 1 : 2

        AppText {
            width: parent.width
            role: Theme.typography.labelLarge
            text: parent.category.label
            color: parent.selected ? Theme.colors.brand : Theme.colors.textPrimary
            elide: Text.ElideRight
        }

        AppText {
            width: parent.width
            role: Theme.typography.labelMedium
            text: parent.category.description
            color: parent.selected ? Theme.colors.brand : Theme.colors.textSecondary
            elide: Text.ElideRight
        }
    }

    // The wide layout's list of the areas.
    component SettingsNavigation: Rectangle {
        id: navigationBox

        property var categories: []
        property int selected: 0

        signal picked(int index)

        height: entries.implicitHeight + 2 * Theme.spacing.sm
        radius: 16
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.border

        Column {
            id: entries
            x: Theme.spacing.sm
            y: Theme.spacing.sm
            width: parent.width - 2 * Theme.spacing.sm
            spacing: Theme.spacing.xs

            Repeater {
                model: navigationBox.categories

                T.AbstractButton {
                    id: entry

                    required property var modelData
                    required property int index

                    objectName: "settingsCategory" + index
                    width: entries.width
                    implicitHeight: 56
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    ReturnKeyClick.enabled: true
                    onClicked: navigationBox.picked(index)

                    readonly property bool selected: index === navigationBox.selected

                    contentItem: Row {
                        leftPadding: Theme.spacing.md
                        spacing: Theme.spacing.md

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.modelData.icon
                            color: entry.selected ? Theme.colors.brand : Theme.colors.textSecondary
                        }

                        CategoryLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            width: entry.width - 20 - 3 * Theme.spacing.md
                            category: entry.modelData
                            selected: entry.selected
                        }
                    }

                    background: Rectangle {
                        radius: 10
                        color: entry.selected ? Theme.colors.brandSoft : "transparent"
                        border.width: entry.visualFocus ? 2 : 0
                        border.color: Theme.colors.brand

                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: Theme.colors.textPrimary
                            opacity: entry.down ? 0.08 : entry.hovered ? 0.04 : 0
                        }
                    }
                }
            }
        }
    }

    // The narrow layout's drop-down of the areas.
    component SettingsAreaPicker: AppComboBox {
        id: picker

        property var categories: []
        property int selected: 0

        signal picked(int index)

        label: "设置区域"
        model: categories.map((category, index) => ({ label: category.label, value: index }))
        value: selected
        onChosen: value => picked(value)

        contentItem: Row {
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: picker.categories[picker.selected].icon
                size: 18
                color: Theme.colors.textSecondary
            }

            AppText {
                objectName: "settingsAreaPickerText"
                anchors.verticalCenter: parent.verticalCenter
                width: picker.width - picker.leftPadding - picker.rightPadding - 18 - parent.spacing
                role: Theme.typography.bodyLarge
                text: picker.categories[picker.selected].label + " · "
                      + picker.categories[picker.selected].description
                elide: Text.ElideRight
            }
        }

        delegate: T.ItemDelegate {
            id: option

            required property int index

            objectName: "settingsAreaOption" + index
            width: ListView.view ? ListView.view.width : implicitWidth
            implicitHeight: 64
            leftPadding: Theme.spacing.md
            rightPadding: Theme.spacing.md
            highlighted: picker.highlightedIndex === index

            contentItem: Row {
                spacing: Theme.spacing.sm

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: picker.categories[option.index].icon
                    size: 18
                    color: option.index === picker.selected ? Theme.colors.brand : Theme.colors.textSecondary
                }

                CategoryLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    width: option.width - option.leftPadding - option.rightPadding - 18 - parent.spacing
                    category: picker.categories[option.index]
                    compact: true
                    selected: option.index === picker.selected
                }
            }

            background: Rectangle {
                radius: Theme.radii.small
                color: option.highlighted || option.hovered ? Theme.colors.fill : "transparent"
            }
        }
    }

    Component {
        id: generalSection
        GeneralSettingsSection { controller: page.controller.generalSection }
    }
    Component {
        id: contentSection
        ContentSettingsSection { controller: page.controller.contentSection }
    }
    Component {
        id: recordingSection
        RecordingSettingsSection { viewModel: page.controller.recordingPreferences }
    }
    Component {
        id: aiSection
        AiProviderSettingsSection { controller: page.controller.aiSection }
    }
    Component {
        id: integrationsSection
        OstrelMcpSettingsSection { controller: page.controller.mcpSection }
    }
    Component {
        id: privacySection
        PrivacySecuritySection { controller: page.controller.privacySection }
    }
    Component {
        id: dataBackupSection
        DataBackupSettingsSection {}
    }
    Component {
        id: aboutSection
        AboutSettingsSection { controller: page.controller.aboutSection }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    AppBusyIndicator {
        objectName: "settingsFirstLoad"
        anchors.centerIn: parent
        visible: page.controller.firstLoad
        running: visible
    }

    AppRootPage {
        id: root
        objectName: "settings"
        anchors.fill: parent
        visible: !page.controller.firstLoad
        controller: page.controller
        title: "设置"
        subtitle: "用户偏好按当前本地用户隔离；设备服务状态不会混入用户内容设置。"
        maximumWidth: 1180
        headingSpacing: Theme.spacing.xxxl
        spacing: 0

        // The error card, the navigation not in use and its picker are made only when shown.
        Loader {
            width: parent.width
            active: page.controller.hasError
            sourceComponent: AppCard {
                objectName: "settingsErrorCard"
                width: parent.width

                Row {
                    width: parent.width
                    spacing: Theme.spacing.md

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "error"
                        color: Theme.colors.error
                    }

                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 - retryButton.width - 2 * parent.spacing
                        text: "设置读取失败，请重试。"
                        wrapMode: Text.Wrap
                    }

                    AppButton {
                        id: retryButton
                        objectName: "settingsRetry"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: AppButton.Text
                        text: "重试"
                        onClicked: page.controller.retry()
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: page.controller.hasError ? Theme.spacing.lg : 0
        }

        Item {
            width: parent.width
            height: page.wide ? Math.max(navigation.height, wideSection.height)
                              : areaPicker.height + Theme.spacing.xxl + narrowSection.height

            Loader {
                id: navigation
                width: 220
                active: page.wide
                sourceComponent: SettingsNavigation {
                    objectName: "settingsNavigation"
                    width: navigation.width
                    categories: page.controller.categories
                    selected: page.controller.selected
                    onPicked: index => page.controller.select(index)
                }
            }

            Loader {
                id: areaPicker
                width: parent.width
                active: !page.wide
                sourceComponent: SettingsAreaPicker {
                    objectName: "settingsAreaPicker"
                    width: areaPicker.width
                    categories: page.controller.categories
                    selected: page.controller.selected
                    onPicked: index => page.controller.select(index)
                }
            }

            Loader {
                id: wideSection
                x: navigation.width + Theme.spacing.xxxl
                width: parent.width - x
                height: item ? item.implicitHeight : 0
                active: page.wide
                sourceComponent: page.sections[page.controller.selected]
            }

            Loader {
                id: narrowSection
                y: areaPicker.height + Theme.spacing.xxl
                width: parent.width
                height: item ? item.implicitHeight : 0
                active: !page.wide
                sourceComponent: page.sections[page.controller.selected]
            }
        }
    }
}
