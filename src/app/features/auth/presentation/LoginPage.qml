import QtQuick
import Corvadi

// The screen of "/login": logo, product name, the sign-in button (or, in a build without cloud
// endpoints, why there is none), the running state with its cancel button, and the last failure.
Item {
    id: page

    required property LoginPageController controller

    objectName: "loginPage"

    Column {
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
            // Decoded off the UI thread, so the first frame never waits for it.
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        Item { width: 1; height: 20 }

        AppText {
            objectName: "loginHeadline"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: Theme.typography.headlineMedium
            text: "Corvadi"
        }

        Item { width: 1; height: 8 }

        AppText {
            objectName: "loginSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            role: Theme.typography.bodyLarge
            text: "使用Corvadi账号继续"
            color: Theme.colors.textSecondary
        }

        Item { width: 1; height: 28 }

        AppText {
            objectName: "loginError"
            width: parent.width
            visible: page.controller.errorMessage !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.controller.errorMessage
            color: Theme.colors.error
            bottomPadding: 16
        }

        AppButton {
            objectName: "loginButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.configured
            enabled: !page.controller.busy
            busy: page.controller.busy
            text: "登录"
            onClicked: page.controller.login()
        }

        AppText {
            objectName: "loginNotConfigured"
            width: parent.width
            visible: !page.controller.configured
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "当前构建没有配置认证服务"
            color: Theme.colors.error
        }

        Item { width: 1; height: 8; visible: cancelButton.visible }

        AppButton {
            id: cancelButton
            objectName: "loginCancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: AppButton.Text
            visible: page.controller.busy
            text: "取消"
            onClicked: page.controller.cancel()
        }
    }
}
