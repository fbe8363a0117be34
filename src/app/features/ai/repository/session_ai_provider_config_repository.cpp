/*
 * Runs each operation on provider configurations as a database job bound to the user signed in
 * when it was called. The user id is taken before the job is handed over, so a change of user
 * while the job waits does not redirect it. Writes that can set the default flag pass through
 * `makeRoomForDefault` just before the row is written. Reading, checking and writing share one
 * job, and a job that throws leaves the stored data as it was.
 */
#include "features/ai/repository/session_ai_provider_config_repository.h"

#include "core/database/app_database.h"
#include "core/platform/clock.h"
#include "core/utils/errors.h"
#include "features/ai/repository/ai_provider_draft_normalization.h"
#include "features/auth/provider/user_session.h"

#include <QRandomGenerator>

#include <chrono>

namespace {

using DataSource = DriftAiProviderConfigDataSource;

// The table keeps whole seconds; stamping with them makes what a write returns equal what a read
// returns later.
QDateTime storedTime(Instant now)
{
    // A write at 10:00:05.900 is stamped 10:00:05.
    return instant::toUtcDateTime(std::chrono::floor<std::chrono::seconds>(now));
}

// A configuration of `userId` created at `now`, before the draft's values are set.
AiProviderConfig newConfig(const QString& userId, Instant now)
{
    AiProviderConfig config;
    // Uses the full microseconds, not the floored time; the random number tells apart two
    // configurations created in the same microsecond.
    config.id = QStringLiteral("ai-provider-%1-%2")
                    .arg(instant::toMicroseconds(now))
                    .arg(QRandomGenerator::system()->generate());
    config.userId = userId;
    config.createdAt = storedTime(now);
    return config;
}

// Overwrites the editable fields and the update time. Id, user and creation time stay as they came
// in, which lets `create` and `update` share it.
AiProviderConfig withDraft(AiProviderConfig config, const AiProviderDraft& draft, Instant now)
{
    config.providerName = draft.providerName;
    config.providerType = draft.providerType;
    config.baseUrl = draft.baseUrl;
    config.model = draft.model;
    config.enabled = draft.enabled;
    config.isDefaultForContent = draft.isDefaultForContent;
    config.updatedAt = storedTime(now);
    return config;
}

// Must run inside the job that later writes the row, so that the row cannot change between check
// and write. Another user's id fails just like an unknown one.
AiProviderConfig requireStored(const DataSource& configs, SqlConnection& sql, const QString& id,
                               const QString& userId)
{
    std::optional<AiProviderConfig> stored = configs.getByIdForUser(sql, id, userId);
    if (!stored) {
        throw StateError(DataSource::notFoundMessage);
    }
    return std::move(*stored);
}

// A configuration about to become the default takes the flag from every other one first, in the
// same transaction, so the user never has two.
void makeRoomForDefault(const DataSource& configs, SqlConnection& sql, const AiProviderConfig& config, Instant now)
{
    // The clearing call names a user but no configuration to spare, so it has to come before the
    // row's own write; the other way round it would take the new flag away again.
    if (config.isDefaultForContent) {
        configs.clearDefaultForUser(sql, config.userId, now);
    }
}

} // namespace

QCoro::Task<QList<AiProviderConfig>> SessionAiProviderConfigRepository::getAll()
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [configs = configs_, userId](SqlConnection& sql) { return configs.getAllForUser(sql, userId); };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<std::optional<AiProviderConfig>> SessionAiProviderConfigRepository::getById(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [configs = configs_, id, userId](SqlConnection& sql) {
        return configs.getByIdForUser(sql, id, userId);
    };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<std::optional<AiProviderConfig>> SessionAiProviderConfigRepository::getDefaultForContent()
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [configs = configs_, userId](SqlConnection& sql) { return configs.getDefaultForUser(sql, userId); };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<AiProviderConfig> SessionAiProviderConfigRepository::create(AiProviderDraft draft)
{
    const QString userId = session_.requireCurrentUser().id;
    // Done before any job is started, so a bad draft never reaches the database.
    const AiProviderDraft clean = ai_provider_draft::normalized(draft);
    const Instant now = clock_.now();
    // The same instant goes into both calls, so a new configuration has equal creation and update
    // times.
    const AiProviderConfig config = withDraft(newConfig(userId, now), clean, now);
    auto insert = [configs = configs_, config, now](SqlConnection& sql) {
        makeRoomForDefault(configs, sql, config, now);
        configs.insert(sql, config);
    };
    co_await database_.write(std::move(insert));
    co_return config;
}

QCoro::Task<AiProviderConfig> SessionAiProviderConfigRepository::update(QString id, AiProviderDraft draft)
{
    const QString userId = session_.requireCurrentUser().id;
    // The clock is read while the job is being built, so the stamp is the time of the request, and
    // the job needs no access to the repository's clock.
    auto change = [configs = configs_, id, userId, draft, now = clock_.now()](SqlConnection& sql) {
        // The draft is normalised inside the job, unlike in `create`, because an unknown id has to
        // be reported before any fault in the draft. Here `requireStored` would otherwise not yet
        // have run.
        const AiProviderConfig config =
            withDraft(requireStored(configs, sql, id, userId), ai_provider_draft::normalized(draft), now);
        makeRoomForDefault(configs, sql, config, now);
        configs.update(sql, config);
        return config;
    };
    co_return co_await database_.write(std::move(change));
}

QCoro::Task<> SessionAiProviderConfigRepository::remove(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    // Deleting the default does not promote another configuration here.
    auto remove = [configs = configs_, id, userId](SqlConnection& sql) { configs.deleteForUser(sql, id, userId); };
    co_await database_.write(std::move(remove));
}

QCoro::Task<AiProviderConfig> SessionAiProviderConfigRepository::setDefaultForContent(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto change = [configs = configs_, id, userId, now = clock_.now()](SqlConnection& sql) {
        AiProviderConfig config = requireStored(configs, sql, id, userId);
        // Checked before the flag is cleared elsewhere, so a refused request leaves the previous
        // default in place.
        if (!config.enabled) {
            throw StateError(QStringLiteral("Disabled provider cannot be the default."));
        }
        // Set before `makeRoomForDefault`, which looks at this flag and does nothing while it is
        // false.
        config.isDefaultForContent = true;
        config.updatedAt = storedTime(now);
        makeRoomForDefault(configs, sql, config, now);
        configs.update(sql, config);
        return config;
    };
    co_return co_await database_.write(std::move(change));
}
