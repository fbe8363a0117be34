/*
 * Turns what the user does on the conversion page into steps of a view model, and the view model's
 * state into plain values and maps that QML can bind to. Session data is not kept here: the
 * getters read it from the view model, and those about revisions build a ConversionWorkspace from
 * the session and the picked revision. The actions check their guards and then go through runStep,
 * which swaps a step's exception for one with page text. The coroutines that touch the controller
 * after an await hold a LifeGuard, since the page may go away meanwhile. An empty
 * viewedRevisionId_ means that nothing is picked; saving, restoring and revising return to that
 * state when they succeed.
 */
#include "features/inbox/conversion/presentation/inbox_conversion_page_controller.h"

#include "core/utils/life_guard.h"
#include "core/view_model/action_failure.h"
#include "features/content/ai_creation/presentation/ai_creation_choices.h"
#include "core/view_model/choice.h"
#include "core/view_model/confirmation.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/content/presentation/platform_toggles.h"
#include "features/inbox/conversion/presentation/conversion_draft_form.h"
#include "features/inbox/conversion/presentation/conversion_error_text.h"
#include "features/inbox/conversion/presentation/conversion_workspace.h"
#include "features/inbox/conversion/provider/inbox_conversion_view_model.h"
#include "features/projects/model/project.h"
#include "features/projects/provider/projects_view_model.h"

#include <QList>
#include <QVariant>

#include <cmath>
#include <exception>
#include <utility>

namespace {

// The page's strings use "" for "nothing chosen", while the view model and the workspace expect an
// empty optional; this is the bridge between the two.
std::optional<QString> unlessEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// A step's failure as the page shows it.
QCoro::Task<> withPageText(QCoro::Task<> step)
{
    // The exception is kept and replaced after the handler, so the caller sees only an
    // ActionFailure with readable text. A step that succeeds passes through unchanged.
    std::exception_ptr failure;
    try {
        co_await std::move(step);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw ActionFailure(conversionErrorText(failure));
    }
}

QVariantMap section(const QString& label, const QString& text)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("text"), text}};
}

ConversionDraftForm formOf(const QVariantMap& fields)
{
    // A key missing from the map gives an invalid QVariant and so an empty string, not an error.
    auto text = [&fields](const char* key) { return fields.value(QString::fromLatin1(key)).toString(); };
    // Designated initializers must follow the order in which ConversionDraftForm declares its
    // fields, so a new field has to be inserted at its declared place.
    ConversionDraftForm form{.title = text("title"),
                             .subtitle = text("subtitle"),
                             .summary = text("summary"),
                             .hook = text("hook"),
                             .script = text("script"),
                             .visualPlan = text("visualPlan"),
                             .coverTitle = text("coverTitle"),
                             .coverSubtitle = text("coverSubtitle"),
                             .topics = text("topics"),
                             .notes = text("notes"),
                             .platforms = {},
                             .projectId = text("projectId")};
    // The editor sends platforms back as plain enum numbers, whereas fieldsOf hands them out
    // through platformToggles. A map from fieldsOf therefore cannot be passed to formOf unchanged.
    for (const QVariant& platform : fields.value(QStringLiteral("platforms")).toList()) {
        form.platforms.append(ContentPlatform(platform.toInt()));
    }
    return form;
}

// Adds the revision's id to the form's fields; formOf does not read it back, because a save always
// starts from the viewed revision.
QVariantMap fieldsOf(const DraftRevision& revision)
{
    const ConversionDraftForm form = ConversionDraftForm::of(revision.draft);
    return {{QStringLiteral("revisionId"), revision.id},
            {QStringLiteral("title"), form.title},
            {QStringLiteral("subtitle"), form.subtitle},
            {QStringLiteral("summary"), form.summary},
            {QStringLiteral("hook"), form.hook},
            {QStringLiteral("script"), form.script},
            {QStringLiteral("visualPlan"), form.visualPlan},
            {QStringLiteral("coverTitle"), form.coverTitle},
            {QStringLiteral("coverSubtitle"), form.coverSubtitle},
            {QStringLiteral("topics"), form.topics},
            {QStringLiteral("notes"), form.notes},
            {QStringLiteral("platforms"), platformToggles(form.platforms)},
            {QStringLiteral("projectId"), form.projectId}};
}

const Confirmation cancelQuestion{QStringLiteral("放弃这次创作？"),
                                  QStringLiteral("版本记录会保留为已取消，素材库中的原始资料不会删除。"),
                                  QStringLiteral("放弃"), false, QStringLiteral("继续创作")};

} // namespace

InboxConversionPageController::InboxConversionPageController(Services services, QObject* parent)
    : PageController(parent), services_(std::move(services))
{
    // Qt's parent ownership deletes the view model with the controller, so it must be allocated on
    // the heap and must not be owned elsewhere. The projects view model is shared and only
    // observed.
    services_.viewModel.setParent(this);
    // Signals are chained to the controller's one changed signal, so any change in either view
    // model makes QML read again every property that names it as its NOTIFY.
    connect(&services_.viewModel, &InboxConversionViewModel::changed, this, &PageController::changed);
    connect(&services_.projects, &ProjectsViewModel::changed, this, &PageController::changed);
}

bool InboxConversionPageController::isLoading() const
{
    return services_.viewModel.isLoading();
}

bool InboxConversionPageController::hasItem() const
{
    return services_.viewModel.item().has_value();
}

QString InboxConversionPageController::errorText() const
{
    return conversionErrorText(services_.viewModel.error());
}

bool InboxConversionPageController::isStepping() const
{
    return services_.viewModel.isBusy();
}

bool InboxConversionPageController::hasSession() const
{
    return services_.viewModel.session().has_value();
}

bool InboxConversionPageController::isSessionActive() const
{
    // hasSession comes first because the session may be dereferenced only when there is one.
    return hasSession() && services_.viewModel.session()->status == ConversionSessionStatus::active;
}

QString InboxConversionPageController::inboxId() const
{
    return services_.viewModel.inboxId();
}

QVariantMap InboxConversionPageController::source() const
{
    const std::optional<InboxItem>& item = services_.viewModel.item();
    if (!item) {
        return {};
    }
    QVariantList sections;
    // The pairs point into the item instead of copying its texts, so they are valid only while the
    // item stays in place, which holds within this call. The array's order is the order on the
    // page.
    const std::pair<QString, const std::optional<QString>*> parts[] = {
        {QStringLiteral("讨论过程"), &item->discussionProcess},
        {QStringLiteral("结论"), &item->conclusion},
        {QStringLiteral("未决问题"), &item->openQuestions},
        {QStringLiteral("下一步"), &item->nextSteps},
    };
    for (const auto& [label, text] : parts) {
        // Both an absent and an empty text are left out: an item with a conclusion and an empty
        // next step yields one section.
        if (text->has_value() && !(*text)->isEmpty()) {
            sections.append(section(label, **text));
        }
    }
    return {{QStringLiteral("title"), item->title},
            {QStringLiteral("summary"), item->summary},
            {QStringLiteral("sections"), sections}};
}

bool InboxConversionPageController::hasProvider() const
{
    return services_.viewModel.hasProvider();
}

QVariantList InboxConversionPageController::providerChoices() const
{
    return ai_creation_choices::providers(services_.viewModel.providers());
}

QString InboxConversionPageController::providerId() const
{
    const QList<AiProviderConfig>& providers = services_.viewModel.providers();
    // The fallback is computed on each read and never stored, so providerId_ stays empty until the
    // user chooses. With providers a and b and no choice this returns a; with no providers it
    // returns "". reviseThenClear relies on the stored value to tell a choice from the fallback.
    if (!providerId_.isEmpty() || providers.isEmpty()) {
        return providerId_;
    }
    return providers.constFirst().id;
}

QVariantList InboxConversionPageController::projectChoices() const
{
    return ai_creation_choices::projects(services_.projects.projects());
}

QVariantList InboxConversionPageController::platformChips() const
{
    return platformToggles(services_.viewModel.targetPlatforms());
}

int InboxConversionPageController::durationSeconds() const
{
    return services_.viewModel.durationSeconds();
}

QVariantList InboxConversionPageController::revisionChips() const
{
    const std::optional<ConversionSession>& session = services_.viewModel.session();
    if (!session) {
        return {};
    }
    // One workspace serves the whole loop, so every chip is compared with the same viewed
    // revision.
    const ConversionWorkspace workspace(*session, pickedRevision());
    QVariantList chips;
    for (const DraftRevision& revision : session->revisions) {
        chips.append(QVariantMap{{QStringLiteral("id"), revision.id},
                                 {QStringLiteral("label"), workspace.chipLabel(revision)},
                                 {QStringLiteral("ai"), revision.source == DraftRevisionSource::ai},
                                 {QStringLiteral("viewed"), revision.id == workspace.viewed().id}});
    }
    return chips;
}

QString InboxConversionPageController::viewedRevisionId() const
{
    const std::optional<ConversionSession>& session = services_.viewModel.session();
    return session ? ConversionWorkspace(*session, pickedRevision()).viewed().id : QString();
}

bool InboxConversionPageController::isHistorical() const
{
    const std::optional<ConversionSession>& session = services_.viewModel.session();
    return session && ConversionWorkspace(*session, pickedRevision()).isHistorical();
}

bool InboxConversionPageController::isEditable() const
{
    const std::optional<ConversionSession>& session = services_.viewModel.session();
    return session && ConversionWorkspace(*session, pickedRevision()).isEditable(isStepping());
}

QVariantMap InboxConversionPageController::draft() const
{
    const std::optional<ConversionSession>& session = services_.viewModel.session();
    return session ? fieldsOf(ConversionWorkspace(*session, pickedRevision()).viewed()) : QVariantMap();
}

void InboxConversionPageController::chooseProvider(const QString& id)
{
    providerId_ = id;
    emit changed();
}

void InboxConversionPageController::chooseProject(const QString& id)
{
    projectId_ = id;
    emit changed();
}

void InboxConversionPageController::togglePlatform(int platform)
{
    services_.viewModel.togglePlatform(ContentPlatform(platform));
}

void InboxConversionPageController::setDuration(double seconds)
{
    // std::lround rounds halves away from zero, and the view model clamps afterwards: 44.5 becomes
    // 45, while 72.4 becomes 72 and then 60.
    services_.viewModel.setDuration(int(std::lround(seconds)));
}

void InboxConversionPageController::pickRevision(const QString& id)
{
    // While a step runs the pick stays fixed, because the step may clear it at its end and the
    // page would jump away from a revision picked in between.
    if (isStepping()) {
        return;
    }
    viewedRevisionId_ = id;
    emit changed();
}

void InboxConversionPageController::generate()
{
    runStep(QStringLiteral("generate"), [this] {
        // Uses the provider the page displays, fallback included, so the first draft is made by
        // the one the user sees selected. The requirement is passed on even when it is empty.
        return services_.viewModel.createV1(requirement_, unlessEmpty(projectId_), unlessEmpty(providerId()));
    });
}

void InboxConversionPageController::save(const QVariantMap& form)
{
    const std::optional<ConversionSession>& session = services_.viewModel.session();
    if (!session || !isEditable()) {
        return;
    }
    // The viewed revision's draft is the base and the form supplies the edits. When savedDraft
    // gives nothing, the call ends here without starting a step or reporting a notice.
    const std::optional<ContentDraft> saved =
        savedDraft(ConversionWorkspace(*session, pickedRevision()).viewed().draft, formOf(form));
    if (!saved) {
        return;
    }
    // The draft is captured by value, since the session it came from is replaced when the step
    // ends.
    runStep(QStringLiteral("save"), [this, draft = *saved] { return stepThenShowCurrent(services_.viewModel.saveManual(draft)); });
}

void InboxConversionPageController::restore()
{
    if (!isHistorical()) {
        return;
    }
    // The id is read now, before the step starts, so a later change of the pick cannot alter which
    // revision is restored.
    runStep(QStringLiteral("restore"), [this, id = viewedRevisionId()] {
        return stepThenShowCurrent(services_.viewModel.restore(id));
    });
}

void InboxConversionPageController::revise()
{
    // The view model revises the session's current revision, not the viewed one, so the request is
    // refused while an older revision is on screen.
    if (!isSessionActive() || isHistorical()) {
        return;
    }
    const QString trimmed = feedback_.trimmed();
    if (trimmed.isEmpty()) {
        // Reported under the same action name as the step itself, so the page receives it like a
        // failed revise although nothing was sent.
        reportFailure(QStringLiteral("revise"), missingFeedbackNotice);
        return;
    }
    runStep(QStringLiteral("revise"), [this, trimmed] { return reviseThenClear(trimmed); });
}

void InboxConversionPageController::confirm()
{
    // The step confirms the session and carries no revision id, so confirming while an older
    // revision is shown would accept a draft other than the one on screen.
    if (!isSessionActive() || isHistorical()) {
        return;
    }
    runStep(QStringLiteral("confirm"), [this] { return confirmThenReload(); });
}

void InboxConversionPageController::cancel()
{
    if (!isSessionActive()) {
        return;
    }
    runStep(QStringLiteral("cancel"), [this] { return askThenCancel(); });
}

void InboxConversionPageController::runStep(const QString& action, std::function<QCoro::Task<>()> step)
{
    // The translation wraps the step inside the action, so runAction meets the ActionFailure and
    // not the original exception.
    runAction<void>(action, [step = std::move(step)] { return withPageText(step()); }, QString());
}

// Follows a step that makes a new current revision. A failing step throws at the await, so the
// pick survives and the user stays on the same revision.
QCoro::Task<> InboxConversionPageController::stepThenShowCurrent(QCoro::Task<> step)
{
    const LifeGuard alive(this);
    co_await std::move(step);
    if (alive) {
        // The view model has already announced the new session while the old pick was still in
        // force; clearing it needs a second signal to move the page to the current revision.
        viewedRevisionId_.clear();
        emit changed();
    }
}

QCoro::Task<> InboxConversionPageController::reviseThenClear(QString feedback)
{
    const LifeGuard alive(this);
    // No provider chosen on this visit: the view model keeps to the draft's provider.
    co_await services_.viewModel.revise(std::move(feedback), unlessEmpty(providerId_));
    // A failed revise leaves by exception and keeps the typed feedback. One that returns without
    // running, for lack of an item or session, may still leave an earlier load error, which keeps
    // the feedback too.
    if (alive && !services_.viewModel.error()) {
        feedback_.clear();
        viewedRevisionId_.clear();
        // The feedback property is notified only by this signal; changed alone would leave the old
        // text in the input.
        emit feedbackCleared();
        emit changed();
    }
}

QCoro::Task<> InboxConversionPageController::confirmThenReload()
{
    const LifeGuard alive(this);
    const std::optional<QString> contentId = co_await services_.viewModel.confirm();
    // An empty id means that the view model did not run the step, so there is nothing to announce.
    if (!alive || !contentId) {
        co_return;
    }
    // The id is announced only after this await; if the reload throws, the signal is not sent and
    // the failure goes out as the action's outcome.
    co_await services_.reloadLists();
    if (alive) {
        emit contentConfirmed(*contentId);
    }
}

QCoro::Task<> InboxConversionPageController::askThenCancel()
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(cancelQuestion);
    // The question can stay open for long, so the page may be gone by the time it is answered;
    // declining changes nothing.
    if (!alive || !confirmed) {
        co_return;
    }
    // The failure is held back so that left is emitted in both cases; throwing straight away would
    // skip the signal. After it only locals are used.
    std::exception_ptr failure;
    try {
        co_await services_.viewModel.cancel();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) {
        co_return;
    }
    // The item's page opens also after a failed cancel, whose notice the page shows.
    emit left();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::optional<QString> InboxConversionPageController::pickedRevision() const
{
    return unlessEmpty(viewedRevisionId_);
}
