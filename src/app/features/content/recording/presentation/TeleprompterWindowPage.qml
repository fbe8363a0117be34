import QtQuick
import Corvadi

// The panel's reading page: title, hint, the scrolling script with its controls, the backdrop
// opacity, the click-through switch and the close button, light on black. It takes the keyboard
// focus when shown and hands every key to its controller's shortcuts. Its header moves the
// frameless panel.
Rectangle {
    id: page

    required property TeleprompterWindowPageController controller
    required property bool clickThrough
    signal closeRequested()
    signal clickThroughToggled(bool enabled)

    objectName: "teleprompterWindowPage"
    color: Theme.darkColors.sidebar
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: (event) => {
        event.accepted = page.controller.handleKey(event.key, event.modifiers)
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: headerColumn.height + 24

        DragHandler {
            target: null
            onActiveChanged: {
                if (active)
                    page.Window.window.startSystemMove()
            }
        }

        Column {
            id: headerColumn
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 4

            AppText {
                objectName: "teleprompter-window-title"
                width: parent.width
                role: Theme.typography.titleMedium
                text: page.controller.session.contentTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.darkColors.textPrimary
            }

            AppText {
                objectName: "teleprompterWindowHint"
                width: parent.width
                role: Theme.typography.labelMedium
                text: "使用 ZV1、OBS 或 QuickTime 录制。提词内容不会写入视频。"
                wrapMode: Text.Wrap
                color: Theme.darkColors.textSecondary
            }
        }
    }

    TeleprompterView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        script: page.controller.session.scriptSnapshot
        preferences: page.controller.preferences
        controller: page.controller.teleprompter
        showControls: true
        onFontSizeMoved: (value) => page.controller.setFontSize(value)
        onScrollSpeedMoved: (value) => page.controller.setScrollSpeed(value)
    }

    Column {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8

        Row {
            width: parent.width
            height: 40
            spacing: 8

            AppIcon {
                id: opacityIcon
                anchors.verticalCenter: parent.verticalCenter
                name: "opacity"
                color: Theme.darkColors.textSecondary
            }

            AppText {
                id: opacityLabel
                anchors.verticalCenter: parent.verticalCenter
                text: "遮罩"
                color: Theme.darkColors.textPrimary
            }

            AppSlider {
                objectName: "teleprompter-window-opacity"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - opacityIcon.width - opacityLabel.width - 2 * parent.spacing
                from: 0
                to: 0.85
                value: Math.max(0, Math.min(0.85, page.controller.preferences.overlayOpacity))
                trackColor: Theme.darkColors.strongBorder
                onMoved: page.controller.setOverlayOpacity(value)
            }
        }

        Item {
            objectName: "teleprompter-click-through"
            width: parent.width
            height: Math.max(switchTexts.height, clickThroughSwitch.height)

            Column {
                id: switchTexts
                anchors.left: parent.left
                anchors.right: clickThroughSwitch.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                AppText {
                    width: parent.width
                    text: "鼠标穿透"
                    color: Theme.darkColors.textPrimary
                }

                AppText {
                    width: parent.width
                    role: Theme.typography.labelMedium
                    text: "开启后点击会落到下方的录制软件。回到 Ostrel 主窗口可关闭。"
                    wrapMode: Text.Wrap
                    color: Theme.darkColors.textSecondary
                }
            }

            AppSwitch {
                id: clickThroughSwitch
                objectName: "teleprompterClickThroughSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: page.clickThrough
                offColor: Theme.darkColors.strongBorder
                knobColor: Theme.darkColors.textPrimary
                // The host reports the switched value; until then the switch shows the old one.
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(() => page.clickThrough)
                    page.clickThroughToggled(wanted)
                }
            }
        }

        Item {
            width: parent.width
            height: closeButton.height

            AppButton {
                id: closeButton
                objectName: "close-floating-teleprompter"
                anchors.right: parent.right
                variant: AppButton.Text
                text: "关闭提词器"
                onClicked: page.closeRequested()
            }
        }
    }
}
