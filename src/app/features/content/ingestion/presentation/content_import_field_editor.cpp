/*
 * Holds one text field's value and its keep-or-import choice: the user's actions go out as signals
 * tagged with the field, and the owner pushes new texts and choice states back in.
 */
#include "features/content/ingestion/presentation/content_import_field_editor.h"

ContentImportFieldEditor::ContentImportFieldEditor(ContentImportField field, QObject* parent)
    : QObject(parent), field_(field)
{
}

QString ContentImportFieldEditor::choiceLabel() const
{
    // Indexed by the enum's integer, so the names must keep the declaration order of
    // ContentImportField: script is 4 and gives "口播稿已有内容".
    static const QString names[] = {
        QStringLiteral("标题"),     QStringLiteral("副标题"),   QStringLiteral("简介"),
        QStringLiteral("Hook"),     QStringLiteral("口播稿"),   QStringLiteral("画面方案"),
        QStringLiteral("封面标题"), QStringLiteral("封面副标题"), QStringLiteral("关联话题"),
        QStringLiteral("Notes"),
    };
    return names[int(field_)] + QStringLiteral("已有内容");
}

void ContentImportFieldEditor::edit(const QString& text)
{
    if (text != text_) {
        text_ = text;
        emit edited(field_);
    }
}

void ContentImportFieldEditor::choose(bool useImported)
{
    // Nothing is stored here; the flags change only when the owner answers through showChoice.
    emit chosen(field_, useImported);
}

void ContentImportFieldEditor::replace(const QString& text)
{
    text_ = text;
    emit replaced();
}

void ContentImportFieldEditor::showChoice(bool offersChoice, bool usesImported)
{
    if (offersChoice != offersChoice_ || usesImported != usesImported_) {
        offersChoice_ = offersChoice;
        usesImported_ = usesImported;
        emit choiceChanged();
    }
}
