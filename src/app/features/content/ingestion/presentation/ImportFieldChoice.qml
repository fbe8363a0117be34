import QtQuick
import Corvadi

// Above a field that the item and the import both fill differently: the field's name with
// "已有内容" and the choice between keeping the item's value and using the preview's. Hidden for
// every other field.
Flow {
    id: root

    required property ContentImportFieldEditor field

    spacing: 12
    visible: field.offersChoice

    AppText {
        height: choice.height
        verticalAlignment: Text.AlignVCenter
        color: Theme.colors.textSecondary
        text: root.field.choiceLabel
    }

    AppSegmentedButton {
        id: choice
        options: [
            { key: "keep", label: "保留现有", value: false },
            { key: "imported", label: "使用导入值", value: true }
        ]
        value: root.field.usesImported
        onActivated: (useImported) => root.field.choose(useImported)
    }
}
