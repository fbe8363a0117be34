import QtQuick
import QtQuick.Controls.Basic
import Corvadi

// The screen of "/login": logo, product name, the sign-in button (or, in a build without cloud
// endpoints, why there is none), the running state with its cancel button, and the last failure.
Item {
    id: page

    required property LoginPageController controller

    objectName: "loginPage"

    Column {
        id: content

        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        spacing: 0

        Image {
            objectName: "loginLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            source: "qrc:/assets/branding/app_logo.png"
            sourceSize: Qt.size(144, 144)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        Item { width: 1; height: 20 }

        Text {
            objectName: "loginHeadline"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: "Corvadi"
            color: Theme.colors.textPrimary
            font: Theme.typography.headlineMedium.font
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.typography.headlineMedium.lineHeight
        }

        Item { width: 1; height: 8 }

        Text {
            objectName: "loginSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: "使用Corvadi账号继续"
            color: Theme.colors.textSecondary
            font: Theme.typography.bodyLarge.font
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.typography.bodyLarge.lineHeight
        }

        Item { width: 1; height: 28 }

        Text {
            objectName: "loginError"
            width: parent.width
            visible: page.controller.errorMessage !== ""
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: page.controller.errorMessage
            color: Theme.colors.error
            font: Theme.typography.bodyMedium.font
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.typography.bodyMedium.lineHeight
            bottomPadding: 16
        }

        Button {
            id: loginButton

            objectName: "loginButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.configured
            enabled: !page.controller.busy
            implicitHeight: 40
            leftPadding: 24
            rightPadding: 24
            topPadding: 0
            bottomPadding: 0
            text: "登录"
            focusPolicy: Qt.TabFocus
            Accessible.name: text
            onClicked: page.controller.login()

            contentItem: Item {
                implicitWidth: Math.max(label.implicitWidth, 18)
                implicitHeight: label.implicitHeight

                Text {
                    id: label
                    objectName: "loginButtonLabel"
                    anchors.centerIn: parent
                    visible: !page.controller.busy
                    textFormat: Text.PlainText
                    text: loginButton.text
                    color: Theme.colors.onBrand
                    font: Theme.typography.labelLarge.font
                }

                ProgressArc {
                    objectName: "loginProgress"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: page.controller.busy
                    color: Theme.colors.textTertiary
                }
            }

            background: Rectangle {
                radius: 10
                color: loginButton.enabled ? Theme.colors.brand : Theme.colors.fill

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.colors.onBrand
                    opacity: !loginButton.enabled ? 0 : loginButton.down ? 0.12 : loginButton.hovered ? 0.08 : 0
                }
            }
        }

        Text {
            objectName: "loginNotConfigured"
            width: parent.width
            visible: !page.controller.configured
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: "当前构建没有配置认证服务"
            color: Theme.colors.error
            font: Theme.typography.bodyMedium.font
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.typography.bodyMedium.lineHeight
        }

        Item { width: 1; height: 8; visible: cancelButton.visible }

        Button {
            id: cancelButton

            objectName: "loginCancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.busy
            implicitHeight: 44
            leftPadding: 16
            rightPadding: 16
            topPadding: 0
            bottomPadding: 0
            text: "取消"
            focusPolicy: Qt.TabFocus
            Accessible.name: text
            onClicked: page.controller.cancel()

            contentItem: Text {
                textFormat: Text.PlainText
                text: cancelButton.text
                color: Theme.colors.brand
                font: Theme.typography.labelLarge.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            background: Rectangle {
                radius: 10
                color: Theme.colors.brand
                opacity: cancelButton.down ? 0.12 : cancelButton.hovered ? 0.08 : 0
            }
        }
    }

    // A small spinning arc in `color`, drawn from the theme's token only.
    component ProgressArc: Canvas {
        id: arc

        property color color

        onColorChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.lineWidth = 2;
            context.lineCap = "round";
            context.strokeStyle = arc.color;
            context.beginPath();
            context.arc(width / 2, height / 2, Math.min(width, height) / 2 - 1.5, 0, Math.PI * 1.5);
            context.stroke();
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: arc.visible
        }
    }
}
