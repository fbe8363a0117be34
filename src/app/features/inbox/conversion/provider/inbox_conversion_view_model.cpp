/*
 * Holds the state behind the conversion page and changes it only through a load, the setters and
 * one step at a time. A step copies what it needs into a lambda, and runStep marks the state busy,
 * awaits the service and stores the returned session. Confirm follows the same pattern by itself,
 * because it yields a content id and reads the session and item again. Results land in locals
 * first and reach the members only after a LifeGuard check, and changed tells listeners about the
 * new state.
 */
#include "features/inbox/conversion/provider/inbox_conversion_view_model.h"

#include "core/utils/errors.h"
#include "core/utils/life_guard.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/inbox/conversion/provider/conversion_provider_choice.h"
#include "features/inbox/conversion/service/inbox_conversion_service.h"
#include "features/inbox/repository/inbox_repository.h"
#include "features/settings/model/user_settings.h"
#include "features/settings/repository/settings_repository.h"

#include <algorithm>
#include <utility>

namespace {

// A default configuration goes before the others and names decide the rest: with b as the default,
// a, b and c are shown as b, a, c.
bool shownBefore(const AiProviderConfig& left, const AiProviderConfig& right)
{
    if (left.isDefaultForContent != right.isDefaultForContent) {
        return left.isDefaultForContent;
    }
    return left.providerName < right.providerName;
}

// The enabled configurations with a stored key, the keys asked one after another. Takes only the
// collaborators, so it may finish after the view model is gone.
QCoro::Task<QList<AiProviderConfig>> usableProviders(AiProviderConfigRepository& configs,
                                                     AiProviderSecretService& secrets)
{
    QList<AiProviderConfig> usable;
    for (const AiProviderConfig& config : co_await configs.getAll()) {
        // The enabled test comes first, so no key status is asked for a disabled configuration.
        if (config.enabled && (co_await secrets.status(config.id)).isConfigured) {
            usable.append(config);
        }
    }
    // A stable sort keeps configurations with equal names, such as two models of one provider, in
    // the repository's order.
    std::ranges::stable_sort(usable, shownBefore);
    co_return usable;
}

} // namespace

InboxConversionViewModel::InboxConversionViewModel(QString inboxId, Services services, QObject* parent)
    : QObject(parent), inboxId_(std::move(inboxId)), services_(services)
{
}

QCoro::Task<> InboxConversionViewModel::load()
{
    isLoading_ = true;
    error_ = nullptr;
    emit changed();
    const LifeGuard alive(this);
    try {
        co_await loadInOrder();
    } catch (...) {
        // Once the view model is gone there is no place to store the error, so it is dropped.
        if (!alive) {
            co_return;
        }
        error_ = std::current_exception();
    }
    if (!alive) {
        co_return;
    }
    isLoading_ = false;
    emit changed();
}

QCoro::Task<> InboxConversionViewModel::loadInOrder()
{
    const LifeGuard alive(this);
    // The copy of the references lives in the coroutine's frame, so the calls do not go through a
    // destroyed view model. The services themselves must outlive the load.
    const Services services = services_;
    const QString inboxId = inboxId_;
    std::optional<InboxItem> item = co_await services.inbox.getById(inboxId);
    if (!alive) {
        co_return;
    }
    // Thrown before any member is assigned; load catches it and keeps it as the error.
    if (!item) {
        throw StateError(missingItemMessage);
    }
    item_ = std::move(item);
    std::optional<ConversionSession> session = co_await services.conversion.resume(inboxId);
    if (!alive) {
        co_return;
    }
    session_ = std::move(session);
    UserSettings settings = co_await services.settings.getCurrentSettings();
    if (!alive) {
        co_return;
    }
    // The user's defaults replace any duration and platforms set before the load got this far.
    targetPlatforms_ = std::move(settings.defaultTargetPlatforms);
    durationSeconds_ = settings.defaultDurationSeconds;
    QList<AiProviderConfig> providers = co_await usableProviders(services.configs, services.secrets);
    if (!alive) {
        co_return;
    }
    providers_ = std::move(providers);
}

void InboxConversionViewModel::setDuration(int seconds)
{
    durationSeconds_ = std::clamp(seconds, minDurationSeconds, maxDurationSeconds);
    emit changed();
}

void InboxConversionViewModel::togglePlatform(ContentPlatform platform)
{
    // removeOne tells whether it found the platform: toggling A in [A, B] gives [B], and toggling
    // it again gives [B, A].
    if (!targetPlatforms_.removeOne(platform)) {
        targetPlatforms_.append(platform);
    }
    emit changed();
}

QCoro::Task<> InboxConversionViewModel::createV1(std::optional<QString> extraRequirement,
                                                 std::optional<QString> projectId, std::optional<QString> providerId)
{
    if (!item_) {
        co_return;
    }
    // A snapshot: changing the duration or platforms while the step runs does not affect the
    // request.
    ConversionFirstDraftInput input{.item = *item_,
                                    .durationSeconds = durationSeconds_,
                                    .targetPlatforms = targetPlatforms_,
                                    .projectId = std::move(projectId),
                                    .providerId = std::move(providerId),
                                    .extraRequirement = std::move(extraRequirement)};
    Step step = [&service = services_.conversion, input = std::move(input)] {
        // The check sits inside the step so that its exception passes through runStep and is both
        // stored as the error and thrown to the caller.
        if (input.targetPlatforms.isEmpty()) {
            throw ArgumentError(QStringLiteral("targetPlatforms"), noPlatformMessage);
        }
        return service.createV1(input);
    };
    co_await runStep(std::move(step));
}

QCoro::Task<> InboxConversionViewModel::revise(QString feedback, std::optional<QString> providerId)
{
    if (!item_ || !session_) {
        co_return;
    }
    ConversionRevisionInput input{
        .item = *item_,
        .durationSeconds = durationSeconds_,
        .feedback = std::move(feedback),
        .providerId = revisionProviderId(providers_, session_->currentRevision().draft, providerId),
        .session = *session_};
    Step step = [&service = services_.conversion, input = std::move(input)] { return service.revise(input); };
    co_await runStep(std::move(step));
}

QCoro::Task<> InboxConversionViewModel::restore(QString revisionId)
{
    if (!item_ || !session_) {
        co_return;
    }
    // Captures the service and the ids but not this, so the step does not depend on the view model
    // staying alive.
    Step step = [&service = services_.conversion, sessionId = session_->id, revisionId = std::move(revisionId)] {
        return service.restore(sessionId, revisionId);
    };
    co_await runStep(std::move(step));
}

QCoro::Task<> InboxConversionViewModel::saveManual(ContentDraft draft)
{
    if (!item_ || !session_) {
        co_return;
    }
    Step step = [&service = services_.conversion, sessionId = session_->id, draft = std::move(draft)] {
        return service.saveManual(sessionId, draft);
    };
    co_await runStep(std::move(step));
}

QCoro::Task<> InboxConversionViewModel::cancel()
{
    if (!item_ || !session_) {
        co_return;
    }
    Step step = [&service = services_.conversion, sessionId = session_->id] { return service.cancel(sessionId); };
    co_await runStep(std::move(step));
}

QCoro::Task<std::optional<QString>> InboxConversionViewModel::confirm()
{
    // The busy test must come before beginStep, which would otherwise clear the error of the
    // running step's state and let two steps overlap.
    if (isBusy_ || !item_ || !session_) {
        co_return std::nullopt;
    }
    beginStep();
    const LifeGuard alive(this);
    const Services services = services_;
    const QString inboxId = inboxId_;
    // A copy, since session_ may disappear with the view model while the calls below wait.
    const ConversionSession session = *session_;
    try {
        QString contentId = co_await services.conversion.confirm(session);
        std::optional<ConversionSession> completed = co_await services.conversion.getSession(session.id);
        std::optional<InboxItem> converted = co_await services.inbox.getById(inboxId);
        if (alive) {
            // When a second read finds nothing, the state held so far stays instead of being
            // emptied.
            if (completed) {
                session_ = std::move(completed);
            }
            if (converted) {
                item_ = std::move(converted);
            }
            endStep(nullptr);
        }
        // Returned even if the view model is gone, since the conversion itself has been done.
        co_return contentId;
    } catch (...) {
        if (alive) {
            endStep(std::current_exception());
        }
        throw;
    }
}

// The step is a by-value parameter and so lives in this coroutine's frame; the input captured in
// its lambda stays valid for the service until the await ends.
QCoro::Task<> InboxConversionViewModel::runStep(Step step)
{
    if (isBusy_) {
        co_return;
    }
    beginStep();
    const LifeGuard alive(this);
    try {
        ConversionSession next = co_await step();
        if (alive) {
            session_ = std::move(next);
            endStep(nullptr);
        }
    } catch (...) {
        // The error is stored for the page's state and thrown again so that the caller can report
        // the failed action.
        if (alive) {
            endStep(std::current_exception());
        }
        throw;
    }
}

void InboxConversionViewModel::beginStep()
{
    isBusy_ = true;
    error_ = nullptr;
    emit changed();
}

void InboxConversionViewModel::endStep(std::exception_ptr failure)
{
    // The error and the busy flag are both set before the one signal, so listeners never see a
    // finished step with an outdated error.
    error_ = std::move(failure);
    isBusy_ = false;
    emit changed();
}
