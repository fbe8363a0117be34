#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace typing_limit {

struct Edit {
    QString text;
    int cursorPosition = 0;
    bool operator==(const Edit&) const = default;
};

// What an edit may leave when `limit` characters are the most typing may reach: the text may not
// grow past the larger of the limit and its length before the edit, so a longer value the field
// was given stays whole while typing cannot lengthen it. The characters over the bound are dropped
// from the end of what the edit inserted. None when the edit stands as it is.
std::optional<Edit> trimmed(const QString& before, const QString& after, int limit);

} // namespace typing_limit

// Attached to a TextInput or TextEdit (`TypingLimit.maximumLength: 120`): limits what the user
// types, pastes or commits from an input method, and never cuts a value set by the program. A text
// change counts as typing while the field has active focus; values the program sets arrive before
// the field is focused (a dialog opening with a task) or shorten the text.
class TypingLimitAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int maximumLength READ maximumLength WRITE setMaximumLength NOTIFY maximumLengthChanged)

public:
    explicit TypingLimitAttached(QObject* field);

    int maximumLength() const { return maximumLength_; }
    void setMaximumLength(int length);

signals:
    void maximumLengthChanged();

private slots:
    void applyToEdit();

private:
    QString currentText() const;

    QPointer<QQuickItem> field_;
    QString textBefore_;
    int maximumLength_ = 0;
    bool rewriting_ = false;
};

class TypingLimit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(TypingLimitAttached)
    QML_UNCREATABLE("TypingLimit is only used as an attached property.")

public:
    static TypingLimitAttached* qmlAttachedProperties(QObject* object) { return new TypingLimitAttached(object); }
};
