import QtQuick
import Corvadi

// The page's pinned bar: back to the list, the title as typed (or "内容资产"), and recording,
// importing and saving, all held while a save runs.
Rectangle {
    id: bar

    required property ContentDetailPageController controller
    property string title
    readonly property bool saving: controller.viewModel.isSaving

    signal backRequested()

    implicitHeight: 56
    color: Theme.colors.background

    AppIconButton {
        id: back
        objectName: "contentDetailBack"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        toolTip: "返回内容列表"
        onClicked: bar.backRequested()
    }

    AppText {
        objectName: "contentDetailTitle"
        anchors.left: back.right
        anchors.leftMargin: 8
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        role: Theme.typography.titleLarge
        text: bar.title.trim().length > 0 ? bar.title : "内容资产"
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        AppButton {
            objectName: "start-recording-mode"
            variant: AppButton.Text
            iconName: "videocam"
            text: "去拍摄"
            enabled: !bar.saving
            onClicked: bar.controller.startRecording()
        }

        AppButton {
            objectName: "import-script-into-content"
            variant: AppButton.Text
            iconName: "content_paste"
            text: "导入稿件"
            enabled: !bar.saving
            onClicked: bar.controller.importScript()
        }

        AppButton {
            objectName: "contentSaveButton"
            iconName: bar.saving ? "" : "save"
            busy: bar.saving
            text: bar.saving ? "保存中" : "保存"
            enabled: !bar.saving
            onClicked: bar.controller.save()
        }
    }
}
