import QtQuick
import Corvadi

// A script as large light text in a translucent reading window, scrolled by `controller`, with the
// reading guide across it and, when asked, its own play, reset, size and speed controls below. It
// stores nothing: the sliders report their values through `fontSizeMoved` and `scrollSpeedMoved`.
// It stays dark in both themes: it is read over a camera image or a black panel.
Item {
    id: view

    required property string script
    required property teleprompterPreferences preferences
    required property TeleprompterController controller
    property bool showControls: false

    signal fontSizeMoved(real value)
    signal scrollSpeedMoved(real value)

    Binding {
        target: view.controller
        property: "speed"
        value: view.preferences.scrollSpeed
    }

    Item {
        id: readingArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: controls.visible ? controls.top : parent.bottom
        anchors.bottomMargin: controls.visible ? 12 : 0

        Component.onCompleted: view.controller.attachView(readingArea)
        Component.onDestruction: view.controller.detachView(readingArea)

        Rectangle {
            id: readingWindow
            width: view.preferences.textWidth * readingArea.width
            height: 0.58 * readingArea.height
            x: (readingArea.width - width) / 2
            y: (readingArea.height - height) * view.preferences.verticalPosition
            radius: 16
            color: Qt.rgba(Theme.darkColors.sidebar.r, Theme.darkColors.sidebar.g, Theme.darkColors.sidebar.b,
                           view.preferences.overlayOpacity)
            clip: true

            Flickable {
                id: scrollView
                objectName: "teleprompter-scroll-view"
                anchors.fill: parent
                contentWidth: width
                contentHeight: scriptText.height + 2 * padding
                contentY: view.controller.position
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick

                readonly property real padding: 0.32 * readingArea.height
                readonly property real maximumY: Math.max(0, contentHeight - height)

                onMaximumYChanged: view.controller.setScrollRange(0, maximumY)
                onHeightChanged: view.controller.setScrollRange(0, maximumY)
                Component.onCompleted: view.controller.setScrollRange(0, maximumY)
                // A wheel, a trackpad or a flick's momentum moved the text: scrolling goes on from there.
                onContentYChanged: {
                    if (Math.abs(contentY - view.controller.position) > 0.001)
                        view.controller.adoptUserPosition(contentY)
                }
                onDraggingChanged: {
                    if (dragging)
                        view.controller.pauseForUserDrag()
                }

                Text {
                    id: scriptText
                    objectName: "teleprompterScript"
                    y: scrollView.padding
                    x: 24
                    width: scrollView.width - 48
                    text: view.script
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.darkColors.textPrimary
                    font.pixelSize: view.preferences.fontSize
                    font.weight: Font.Normal
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: view.preferences.lineHeight
                }
            }
        }

        // The reading guide: where the eye should be.
        Rectangle {
            objectName: "teleprompterGuide"
            enabled: false
            width: view.preferences.textWidth * readingArea.width - 32
            height: 2
            radius: 1
            x: (readingArea.width - width) / 2
            y: (readingArea.height - height) * view.preferences.verticalPosition
            color: Theme.colors.brand
            opacity: 0.72
        }
    }

    Flow {
        id: controls
        objectName: "teleprompterControls"
        visible: view.showControls
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width)
        spacing: 12

        AppIconButton {
            objectName: "teleprompter-play-pause"
            iconName: view.controller.running ? "pause" : "play_arrow"
            toolTip: view.controller.running ? "暂停自动滚动" : "开始自动滚动"
            iconColor: Theme.darkColors.textPrimary
            fillColor: Theme.darkColors.elevatedSurface
            onClicked: view.controller.toggle()
        }

        AppIconButton {
            objectName: "teleprompter-reset"
            iconName: "restart_alt"
            toolTip: "重置到顶部"
            iconColor: Theme.darkColors.textPrimary
            fillColor: Theme.darkColors.elevatedSurface
            onClicked: view.controller.reset()
        }

        Row {
            spacing: 8
            height: 40

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "format_size"
                color: Theme.darkColors.textSecondary
            }

            AppSlider {
                objectName: "teleprompter-font-size"
                anchors.verticalCenter: parent.verticalCenter
                width: 150
                from: 24
                to: 72
                stepSize: 4
                value: view.preferences.fontSize
                valueText: Math.round(view.preferences.fontSize).toString()
                trackColor: Theme.darkColors.strongBorder
                onMoved: view.fontSizeMoved(value)
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: Math.round(view.preferences.fontSize).toString()
                color: Theme.darkColors.textPrimary
            }
        }

        Row {
            spacing: 8
            height: 40

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "speed"
                color: Theme.darkColors.textSecondary
            }

            AppSlider {
                objectName: "teleprompter-scroll-speed"
                anchors.verticalCenter: parent.verticalCenter
                width: 150
                from: 0
                to: 120
                stepSize: 5
                value: view.preferences.scrollSpeed
                valueText: Math.round(view.preferences.scrollSpeed) + " px/s"
                trackColor: Theme.darkColors.strongBorder
                onMoved: view.scrollSpeedMoved(value)
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: Math.round(view.preferences.scrollSpeed) + " px/s"
                color: Theme.darkColors.textPrimary
            }
        }
    }
}
