/*
 * Holds the provider list and key statuses of the signed-in user and runs the changes made to
 * them. Reads go through `load`, which fetches the configurations, then asks for the key status of
 * each, and swaps both lists in together. Changes go through `mutate`, which wraps an action with
 * the busy flag and the reload. Both are coroutines that may outlive this object, so they check a
 * QPointer after waiting and before touching members again.
 */
#include "features/ai/provider/ai_provider_settings_view_model.h"

#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "core/view_model/current_user_source.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_provider_secret_service.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

AiProviderSettingsViewModel::AiProviderSettingsViewModel(CurrentUserSource& currentUser,
                                                         AiProviderConfigRepository& repository,
                                                         AiProviderSecretService& secrets, AiContentProvider& provider,
                                                         QObject* parent)
    : QObject(parent), currentUser_(currentUser), repository_(repository), secrets_(secrets), provider_(provider)
{
    currentUserConnection_ = connect(&currentUser_, &CurrentUserSource::changed, this,
                                     &AiProviderSettingsViewModel::handleCurrentUserChanged);
    // The signal reports later changes only, so the user already signed in is picked up by hand.
    // With nobody signed in this returns at once, as `loadedUserId_` starts out empty.
    handleCurrentUserChanged();
}

void AiProviderSettingsViewModel::dispose()
{
    // Cuts the signal only; a load already running may still finish and store its result.
    disconnect(currentUserConnection_);
}

AiSecretStatus AiProviderSettingsViewModel::secretStatus(const QString& configId) const
{
    return secretStatuses_.value(configId, AiSecretStatus::missing);
}

int AiProviderSettingsViewModel::configuredSecretCount() const
{
    return int(std::count_if(secretStatuses_.cbegin(), secretStatuses_.cend(),
                             [](const AiSecretStatus& status) { return status.isConfigured; }));
}

void AiProviderSettingsViewModel::handleCurrentUserChanged()
{
    const std::optional<QString> userId = currentUser_.currentUserId();
    // A signal that leaves the user id as it was causes no reload and keeps the lists.
    if (userId == loadedUserId_) {
        return;
    }
    loadedUserId_ = userId;
    configs_.clear();
    secretStatuses_.clear();
    if (!userId) {
        // A load still running is not cancelled: the user check in `load` drops its result, and it
        // lowers `isLoading_` itself when it ends.
        emit changed();
        return;
    }
    startDetached(load(true));
}

QCoro::Task<> AiProviderSettingsViewModel::refresh()
{
    return load(true);
}

QCoro::Task<> AiProviderSettingsViewModel::load(bool notify)
{
    const std::optional<QString> userId = currentUser_.currentUserId();
    if (!userId) {
        co_return;
    }
    // If two loads overlap as 1 and 2, load 1 finds the counter at 2 when it ends and leaves the
    // lists and `isLoading_` to load 2.
    const int generation = ++loadGeneration_;
    isLoading_ = true;
    if (notify) {
        emit changed();
    }
    const QPointer<AiProviderSettingsViewModel> self(this);
    try {
        QList<AiProviderConfig> configs = co_await repository_.getAll();
        // Collected locally, so a failure halfway through leaves the old configurations and
        // statuses in place as a matching pair.
        QHash<QString, AiSecretStatus> statuses;
        for (const AiProviderConfig& config : configs) {
            if (!self) {
                co_return;
            }
            statuses.insert(config.id, co_await secrets_.status(config.id));
        }
        if (self && generation == loadGeneration_ && currentUser_.currentUserId() == userId) {
            configs_ = std::move(configs);
            secretStatuses_ = std::move(statuses);
        }
    } catch (...) {
        // The section keeps showing the lists of the last load.
    }
    // Reached after a failed read too; otherwise `isLoading_` would stay raised.
    if (!self || generation != loadGeneration_) {
        co_return;
    }
    isLoading_ = false;
    if (notify) {
        emit changed();
    }
}

template <typename T>
QCoro::Task<T> AiProviderSettingsViewModel::mutate(Action<T> action, AfterFailure afterFailure)
{
    // QCoro tasks start running at once, so the flag is tested and raised before the caller gets
    // its task back. The StateError surfaces when that task is awaited.
    if (isBusy_) {
        throw StateError(anotherOperationMessage);
    }
    isBusy_ = true;
    emit changed();
    const QPointer<AiProviderSettingsViewModel> self(this);
    std::exception_ptr failure;
    std::optional<T> result;
    try {
        result = co_await action();
        // `load` swallows read failures, so a reload that fails does not turn a finished action
        // into a failed one.
        if (self) {
            co_await load(false);
        }
    } catch (...) {
        // Kept for later because C++ forbids co_await inside a catch block, and the reload below
        // has to be awaited before the caller learns of the failure.
        failure = std::current_exception();
    }
    if (failure && self && afterFailure == AfterFailure::reload) {
        co_await load(false);
    }
    // Lowered after the reload, so one `changed` announces the new lists and the end of the
    // operation together.
    if (self) {
        isBusy_ = false;
        emit changed();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*result);
}

QCoro::Task<AiProviderConfig> AiProviderSettingsViewModel::save(AiProviderDraft draft, std::optional<QString> editedId,
                                                                std::optional<QString> apiKey)
{
    // The captures live in the lambda object, not in its coroutine frame. `mutate` takes the
    // action by value and so keeps them alive until the task ends.
    Action<AiProviderConfig> action = [this, draft = std::move(draft), editedId = std::move(editedId),
                                       apiKey = std::move(apiKey)]() -> QCoro::Task<AiProviderConfig> {
        // The configuration is stored before the key because the key is filed under its id, which
        // a new configuration only gets from `create`.
        const AiProviderConfig stored =
            editedId ? co_await repository_.update(*editedId, draft) : co_await repository_.create(draft);
        if (apiKey && !apiKey->trimmed().isEmpty()) {
            co_await secrets_.saveApiKey(stored.id, *apiKey);
        }
        co_return stored;
    };
    return mutate(std::move(action));
}

namespace {

// An operation without a result, as `mutate` takes it.
template <typename Call>
std::function<QCoro::Task<bool>()> withoutResult(Call call)
{
    // `mutate` keeps its result in a std::optional, which cannot hold void, so a bool stands in
    // for it.
    return [call = std::move(call)]() -> QCoro::Task<bool> {
        co_await call();
        co_return true;
    };
}

QCoro::Task<> discard(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

QCoro::Task<> AiProviderSettingsViewModel::remove(QString configId)
{
    return discard(mutate(withoutResult([this, configId]() -> QCoro::Task<> {
                              co_await secrets_.clearApiKey(configId);
                              co_await repository_.remove(configId);
                          }),
                          AfterFailure::reload));
}

QCoro::Task<> AiProviderSettingsViewModel::clearApiKey(QString configId)
{
    return discard(mutate(withoutResult([this, configId] { return secrets_.clearApiKey(configId); }),
                          AfterFailure::reload));
}

QCoro::Task<> AiProviderSettingsViewModel::setDefault(QString configId)
{
    // Keeps the default `keepLists`: a failed repository write changes nothing, so the lists shown
    // are still right.
    return discard(mutate(withoutResult([this, configId]() -> QCoro::Task<> {
        co_await repository_.setDefaultForContent(configId);
    })));
}

QCoro::Task<> AiProviderSettingsViewModel::clearAllApiKeys()
{
    return discard(mutate(withoutResult([this] {
                              // Gathered when `mutate` runs the action, after the busy check has
                              // passed.
                              QStringList ids;
                              for (const AiProviderConfig& config : configs_) {
                                  ids.append(config.id);
                              }
                              return secrets_.clearAll(ids);
                          }),
                          AfterFailure::reload));
}

QCoro::Task<AiConnectionTestResult> AiProviderSettingsViewModel::testConnection(QString configId)
{
    const std::optional<AiProviderConfig> config = co_await repository_.getById(configId);
    if (!config) {
        co_return AiConnectionTestResult{false, AiConnectionFailure::providerError, missingProviderMessage};
    }
    const std::optional<QString> key = co_await secrets_.readApiKey(configId);
    // A missing key is passed as an empty string, which the OpenAI-compatible provider reports as
    // `missingApiKey` without sending a request.
    co_return co_await provider_.testConnection(key.value_or(QString()), *config);
}
