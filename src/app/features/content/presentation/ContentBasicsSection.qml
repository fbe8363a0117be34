import QtQuick
import Corvadi

// The item's identity and place: title, subtitle, description, and its type, stage, project and
// planned recording day.
AppSectionFrame {
    id: section

    required property ContentDetailForm form

    iconName: "tune"
    title: "基础信息"
    description: "定义内容的定位、归属与当前阶段。"

    AppTextField {
        objectName: "content-title-field"
        width: parent.width
        label: "标题"
        lengthLimit: 120
        errorText: section.form.titleError
        text: section.form.title
        onTextChanged: section.form.title = text
    }

    AppTextField {
        objectName: "contentSubtitleField"
        width: parent.width
        label: "副标题"
        lengthLimit: 160
        text: section.form.subtitle
        onTextChanged: section.form.subtitle = text
    }

    AppTextArea {
        objectName: "contentDescriptionField"
        width: parent.width
        label: "简介"
        minimumLines: 3
        maximumLines: 5
        text: section.form.description
        onTextChanged: section.form.description = text
    }

    ContentResponsiveFields {
        width: parent.width

        AppComboBox {
            objectName: "contentTypeField"
            width: parent.fieldWidth
            label: "内容类型"
            model: section.form.typeChoices
            value: section.form.contentType
            onChosen: value => section.form.chooseType(value)
        }

        AppComboBox {
            objectName: section.form.stageFieldKey
            width: parent.fieldWidth
            label: "状态"
            model: section.form.stageChoices
            value: section.form.stage
            onChosen: value => section.form.chooseStage(value)
        }

        AppComboBox {
            objectName: "contentProjectField"
            width: parent.fieldWidth
            label: "关联 Project"
            model: section.form.projectChoices
            value: section.form.projectId
            onChosen: value => section.form.chooseProject(value)
        }

        ContentDateOnlyField {
            objectName: "contentPlannedRecordDate"
            width: parent.fieldWidth
            label: "计划录制日期"
            valueText: section.form.plannedRecordDateText
            hasValue: section.form.hasPlannedRecordDate
            pickerDate: section.form.plannedRecordPickerDate
            onPicked: date => section.form.pickPlannedRecordDate(date)
            onCleared: section.form.clearPlannedRecordDate()
        }
    }
}
