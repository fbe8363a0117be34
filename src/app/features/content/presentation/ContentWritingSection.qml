import QtQuick
import Corvadi

// The words of the item: hook, the full script (growing with the text), visual plan and topics.
AppSectionFrame {
    id: section

    required property ContentDetailForm form

    iconName: "mic"
    title: "创作"
    description: "集中管理开场、完整口播稿和画面执行方案。"
    contentSpacing: 24

    AppTextArea {
        objectName: "contentHookField"
        width: parent.width
        label: "Hook"
        placeholderText: "用一个问题、结论或冲突抓住开头几秒"
        minimumLines: 3
        maximumLines: 6
        text: section.form.hook
        onTextChanged: section.form.hook = text
    }

    AppTextArea {
        objectName: "content-script-field"
        width: parent.width
        label: "完整口播稿"
        placeholderText: "在这里编写完整稿件。支持长文和多段落，使用普通文本即可。"
        minimumLines: 18
        maximumLines: 0
        text: section.form.script
        onTextChanged: section.form.script = text
    }

    AppTextArea {
        objectName: "contentVisualPlanField"
        width: parent.width
        label: "画面方案"
        placeholderText: "记录镜头、字幕、录屏和素材安排"
        minimumLines: 6
        maximumLines: 0
        text: section.form.visualPlan
        onTextChanged: section.form.visualPlan = text
    }

    AppTextArea {
        objectName: "contentTopicsField"
        width: parent.width
        label: "关联话题"
        placeholderText: "#AI #效率工具 #生产力"
        minimumLines: 2
        maximumLines: 4
        text: section.form.topics
        onTextChanged: section.form.topics = text
    }
}
