import QtQuick
import Corvadi

// The inbox detail page's conflict panel: the local copy was kept; the cloud's title and summary
// follow once its copy was read as a JSON object.
Rectangle {
    id: panel

    required property InboxDetailPageController controller

    implicitHeight: lines.implicitHeight + 2 * Theme.spacing.lg
    radius: 12
    color: Theme.colors.errorSoft

    Column {
        id: lines
        x: Theme.spacing.lg
        y: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.lg
        spacing: Theme.spacing.sm

        AppText {
            width: parent.width
            role: Theme.typography.titleMedium
            text: "发现同步冲突"
        }
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            text: "本机版本已保留。远端版本如下，后续可人工决定采用哪一份。"
        }
        AppText {
            objectName: "inboxRemoteTitle"
            visible: panel.controller.hasRemoteCopy
            width: parent.width
            wrapMode: Text.Wrap
            text: panel.controller.remoteTitle
        }
        AppText {
            objectName: "inboxRemoteSummary"
            visible: panel.controller.hasRemoteCopy
            width: parent.width
            wrapMode: Text.Wrap
            text: panel.controller.remoteSummary
        }
    }
}
