/*
 * Compares a field's text before and after each change and, while the field has the focus, cuts
 * what went over the limit out of the inserted part. `trimmed` works out the shortened text and
 * cursor; `applyToEdit` writes them back and remembers the text for the next comparison.
 */
#include "core/widgets/typing_limit.h"

#include <QQuickItem>

#include <algorithm>

namespace typing_limit {

std::optional<Edit> trimmed(const QString& before, const QString& after, int limit)
{
    const qsizetype bound = std::max<qsizetype>(limit, before.size());
    // A limit of zero or less, such as the initial 0, means no limit.
    if (limit <= 0 || after.size() <= bound) {
        return std::nullopt;
    }
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    // Stopping at `shorter - prefix` keeps the two ends from overlapping: "aa" to "aaa" gives
    // prefix 2 and suffix 0.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    // after = before[0, prefix) + inserted + before[size - suffix, size); the inserted part is at
    // least as long as the excess, because what stays of `before` fits the bound.
    const qsizetype excess = after.size() - bound;
    const qsizetype insertedEnd = after.size() - suffix;
    // With limit 5, "abcd" becoming "abXYZcd" has prefix 2, suffix 2 and excess 2, so
    // `insertedEnd` is 5 and `keptEnd` 3: the result is "abXcd" with the cursor after X.
    const qsizetype keptEnd = insertedEnd - excess;
    return Edit{after.left(keptEnd) + after.mid(insertedEnd), int(keptEnd)};
}

} // namespace typing_limit

TypingLimitAttached::TypingLimitAttached(QObject* field) : QObject(field), field_(qobject_cast<QQuickItem*>(field))
{
    if (field_) {
        textBefore_ = currentText();
        connect(field_, SIGNAL(textChanged()), this, SLOT(applyToEdit()));
    }
}

void TypingLimitAttached::setMaximumLength(int length)
{
    if (length != maximumLength_) {
        maximumLength_ = length;
        emit maximumLengthChanged();
    }
}

QString TypingLimitAttached::currentText() const
{
    return field_->property("text").toString();
}

void TypingLimitAttached::applyToEdit()
{
    // Writing the text below emits `textChanged` again, which must not be taken for a new edit.
    if (rewriting_) {
        return;
    }
    const QString after = currentText();
    if (field_->hasActiveFocus()) {
        if (const auto edit = typing_limit::trimmed(textBefore_, after, maximumLength_)) {
            rewriting_ = true;
            field_->setProperty("text", edit->text);
            field_->setProperty("cursorPosition", edit->cursorPosition);
            rewriting_ = false;
            textBefore_ = edit->text;
            return;
        }
    }
    // Also runs without focus, so a long value set by the program becomes the bound for later
    // typing.
    textBefore_ = after;
}
