/*
 * Keeps API keys in the secret store under an account name built from the signed-in user and the
 * configuration id. Store calls take their account from accountOf, which asks the session first,
 * so a missing user ends the call before the store is reached. Saving also sends the key through
 * checkedKey, and status reduces the stored key to a short hint through statusOf.
 */
#include "features/ai/service/ai_provider_secret_service.h"

#include "core/utils/errors.h"
#include "features/ai/model/ai_api_key.h"
#include "features/auth/provider/user_session.h"
#include "features/integrations/service/secret_store.h"

namespace {

// Only the last four characters of a longer key may be shown; a shorter key would be shown whole.
constexpr qsizetype shownCharacters = 4;

AiSecretStatus statusOf(const std::optional<QString>& key)
{
    if (!key || key->isEmpty()) {
        return AiSecretStatus::missing;
    }
    // "abcd" counts as present but gives no hint, while "abcde" gives "bcde".
    if (key->size() <= shownCharacters) {
        return {true, std::nullopt};
    }
    return {true, key->right(shownCharacters)};
}

// The failure names the argument but never carries the key itself.
QString checkedKey(const QString& key)
{
    QString trimmed = key.trimmed();
    if (trimmed.isEmpty()) {
        throw ArgumentError(QStringLiteral("apiKey"), AiProviderSecretService::emptyKeyMessage);
    }
    // Checks the trimmed text, so white space around a pasted key is forgiven.
    if (!ai_api_key::isWellFormed(trimmed)) {
        throw ArgumentError(QStringLiteral("apiKey"), AiProviderSecretService::malformedKeyMessage);
    }
    return trimmed;
}

} // namespace

QString AiProviderSecretService::accountFor(const QString& userId, const QString& configId)
{
    // Both ids are filled in by one call, so a "%2" inside the user id is not replaced in turn.
    return QStringLiteral("ostrel/%1/%2/api_key").arg(userId, configId);
}

QString AiProviderSecretService::accountOf(const QString& configId) const
{
    return accountFor(session_.requireCurrentUser().id, configId);
}

QCoro::Task<std::optional<QString>> AiProviderSecretService::readApiKey(QString configId)
{
    co_return co_await store_.read(accountOf(configId));
}

QCoro::Task<AiSecretStatus> AiProviderSecretService::status(QString configId)
{
    const std::optional<QString> key = co_await store_.read(accountOf(configId));
    co_return statusOf(key);
}

QCoro::Task<> AiProviderSecretService::saveApiKey(QString configId, QString key)
{
    // Taken before the key is checked, so without a user a bad key still fails with StateError.
    const QString account = accountOf(configId);
    QString checked = checkedKey(key);
    co_await store_.write(account, std::move(checked));
}

QCoro::Task<> AiProviderSecretService::clearApiKey(QString configId)
{
    co_await store_.remove(accountOf(configId));
}

QCoro::Task<> AiProviderSecretService::clearAll(QStringList configIds)
{
    // An empty list completes without asking for a user.
    for (const QString& configId : configIds) {
        co_await store_.remove(accountOf(configId));
    }
}
