import QtQuick
import Corvadi

// The settings page's data and backup area: a notice that no backup is offered yet, without actions.
SettingsSectionCard {
    objectName: "dataBackupSettingsSection"
    title: "Data / Backup"
    description: "此区域保留给未来经过验证的本地备份能力。"

    AppText {
        width: parent.width
        text: "当前版本尚未提供可靠的 Backup / Restore，因此这里不显示不可用的操作按钮。"
        color: Theme.colors.textSecondary
        wrapMode: Text.Wrap
    }
}
