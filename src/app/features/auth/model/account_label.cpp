#include "features/auth/model/account_label.h"

#include <QList>

namespace {

const QString fallbackName = QStringLiteral("账号");
const QString fallbackLabel = QStringLiteral("账");

// The first code point as a string. An unpaired surrogate reads as U+FFFD, so the result is never
// half of a pair.
QString firstCharacter(const QString& text)
{
    const QList<uint> codePoints = text.left(2).toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), 1);
}

} // namespace

AccountLabel AccountLabel::fallback()
{
    return {fallbackName, fallbackLabel};
}

AccountLabel AccountLabel::fromUserInfo(const std::optional<QString>& email, const std::optional<QString>& name)
{
    const QString trimmedEmail = email.value_or(QString()).trimmed();
    const QString trimmedName = name.value_or(QString()).trimmed();
    const QString displayName = !trimmedEmail.isEmpty() ? trimmedEmail
        : !trimmedName.isEmpty()                        ? trimmedName
                                                        : fallbackName;
    const qsizetype at = trimmedEmail.indexOf(u'@');
    const QString labelSource = at >= 0 ? trimmedEmail.left(at) : displayName;
    return {displayName, labelSource.isEmpty() ? fallbackLabel : firstCharacter(labelSource)};
}
