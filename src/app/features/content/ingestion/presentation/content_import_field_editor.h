#pragma once

#include "features/content/ingestion/model/content_import_field.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One of the preview's ten text fields: its text as the user last typed it, and, when merging into
// an item that holds a different value, the choice between the item's value and the preview's.
// `text` notifies only when the preview replaces it (a draft applied), never for the user's own
// typing, so a field bound to it keeps its cursor. `edit` with the text the field already holds
// is no edit.
class ContentImportFieldEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The import preview owns its fields.")
    Q_PROPERTY(QString text READ text NOTIFY replaced)
    Q_PROPERTY(bool offersChoice READ offersChoice NOTIFY choiceChanged)
    Q_PROPERTY(bool usesImported READ usesImported NOTIFY choiceChanged)
    // "口播稿已有内容", shown above the choice.
    Q_PROPERTY(QString choiceLabel READ choiceLabel CONSTANT)

public:
    ContentImportFieldEditor(ContentImportField field, QObject* parent = nullptr);

    ContentImportField field() const { return field_; }
    const QString& text() const { return text_; }
    bool offersChoice() const { return offersChoice_; }
    bool usesImported() const { return usesImported_; }
    QString choiceLabel() const;

    // The user typed: reported through `edited` when the text changed.
    Q_INVOKABLE void edit(const QString& text);
    // "使用导入值" (true) or "保留现有" (false).
    Q_INVOKABLE void choose(bool useImported);

    void replace(const QString& text);
    void showChoice(bool offersChoice, bool usesImported);

signals:
    void replaced();
    void choiceChanged();
    void edited(ContentImportField field);
    void chosen(ContentImportField field, bool useImported);

private:
    ContentImportField field_;
    QString text_;
    bool offersChoice_ = false;
    bool usesImported_ = true;
};
