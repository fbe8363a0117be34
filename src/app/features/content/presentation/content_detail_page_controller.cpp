/*
 * Runs the page's longer actions as coroutines over one view model, the form and the publication
 * editors. Changes of the view model arrive in `showLoaded`, which refreshes the projects and
 * fills the fields when the item is new to the form. Saving, importing and recording all go
 * through `saveForm`, which throws an ActionFailure with the sentence to show. A coroutine that
 * uses members after a wait makes a LifeGuard before the wait and tests it first afterwards; that
 * order must be kept.
 */
#include "features/content/presentation/content_detail_page_controller.h"

#include "core/router/app_routes.h"
#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "core/utils/life_guard.h"
#include "core/utils/ostrel_local_date.h"
#include "core/view_model/action_failure.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/content/recording/model/recording_session_input.h"
#include "features/content/recording/service/teleprompter_window_service.h"


namespace {

// The repository's refusal to change the project while linked tasks belong to another one.
bool refusesProjectChange(const StateError& failure)
{
    // Recognised by the wording of the message alone: if the repository's text changes, the user
    // gets the general save failure instead of the notice about linked tasks.
    return failure.message().contains(QStringLiteral("Move or detach"));
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// `viewModel_` and `window_` read the parameter before it is moved into `services_`, and the later
// members must read `services_`, since the parameter is then moved from.
ContentDetailPageController::ContentDetailPageController(Services services, std::shared_ptr<Clock> clock,
                                                         SyncPass syncPass, QObject* parent)
    : PageController(std::move(syncPass), parent), viewModel_(services.viewModel),
      window_(services.teleprompterWindow), services_(std::move(services)),
      form_(OstrelLocalDate::today(*clock)), publications_(confirmation_, clock),
      taskWorkflow_(viewModel_, confirmation_,
                    [this](QString name, ContentTaskWorkflow::Action start, QString failureText) {
                        runActionWithNotice(std::move(name), std::move(start), std::move(failureText));
                    },
                    clock),
      import_(services_.import.createContent, services_.import.clock,
              [this](const QString& problem) { reportFailure(QStringLiteral("import"), problem); },
              this)
{
    connect(&viewModel_, &ViewModel::changed, this, &ContentDetailPageController::showLoaded);
    // The view model may already hold the item, in which case no change signal need follow to fill
    // the form.
    showLoaded();
}

// Loading shows only while there is no item, so a reload keeps the content on screen. Once loading
// is ruled out, an error gives a failure even if an earlier item is still held.
PageController::State ContentDetailPageController::currentState() const
{
    if (viewModel_.isLoading() && !viewModel_.item()) {
        return State::Loading;
    }
    return viewModel_.hasError() || !viewModel_.item() ? State::Failure : State::Content;
}

QCoro::Task<> ContentDetailPageController::reloadLocal()
{
    return viewModel_.load();
}

bool ContentDetailPageController::hasSource() const
{
    return viewModel_.source().has_value();
}

ContentSourceSummary ContentDetailPageController::source() const
{
    return viewModel_.source() ? ContentSourceSummary::of(*viewModel_.source()) : ContentSourceSummary{};
}

// Each sentence carries its own full stop, so two can follow each other directly, as when an
// abandoned item's task also failed to complete.
QString ContentDetailPageController::recordingReturnMessage(const RecordingReturn& result)
{
    QString message;
    if (result.stageNote == RecordingStageNote::alreadyBeyondRecording) {
        message += QStringLiteral("内容已经位于录制之后，没有回退状态。");
    } else if (result.stageNote == RecordingStageNote::abandoned) {
        message += QStringLiteral("已放弃的内容不会自动恢复。");
    }
    if (result.taskCompletionFailed) {
        message += QStringLiteral("录制任务完成失败，请稍后在内容详情重试。");
    }
    return message;
}

void ContentDetailPageController::save()
{
    runAction<void>(QStringLiteral("save"), [this] { return saveForm(); }, saveFailedNotice, savedNotice);
}

void ContentDetailPageController::startRecording()
{
    runActionWithNotice(QStringLiteral("record"), [this] { return record(); }, QString());
}

void ContentDetailPageController::importScript()
{
    runActionWithNotice(QStringLiteral("import"), [this] { return importIntoItem(); }, QString());
}

QCoro::Task<QString> ContentDetailPageController::importIntoItem()
{
    if (!viewModel_.item()) {
        co_return QString();
    }
    // A copy, because the view model may load again while the dialogs wait.
    const ContentItem item = *viewModel_.item();
    const LifeGuard alive(this);
    const std::optional<QString> text = co_await import_.pasteText();
    if (!alive || !text) {
        co_return QString();
    }
    const std::optional<ContentImportOutcome> outcome =
        co_await import_.preview(services_.import.parser.parse(*text), viewModel_.projects(), item);
    // A preview that ends without a merged draft stops here with the form untouched.
    if (!alive || !outcome || !outcome->mergedDraft) {
        co_return QString();
    }
    // The form takes the merged fields before the save, so if the save fails they stay there for
    // another try.
    form_.fillFromDraft(*outcome->mergedDraft);
    co_await saveForm();
    co_return savedNotice;
}

void ContentDetailPageController::restoreMouseControl()
{
    startDetached(window_.setClickThrough(false));
}

void ContentDetailPageController::closeTeleprompter()
{
    startDetached(window_.close());
}

void ContentDetailPageController::showLoaded()
{
    form_.setProjects(viewModel_.projects());
    // The editors are filled only when the form was, so a reload keeps the unsaved edits of both.
    if (viewModel_.item() && form_.fillFrom(*viewModel_.item())) {
        publications_.fill(*viewModel_.item());
    }
    emit changed();
}

QCoro::Task<> ContentDetailPageController::saveForm()
{
    // Both checks run, so every invalid field shows its message.
    const bool formValid = form_.validate();
    const bool linksValid = publications_.validateLinks();
    if (!formValid || !linksValid) {
        throw ActionFailure(QString());
    }
    QList<PlatformPublicationInput> publications = publications_.inputs();
    if (publications.isEmpty()) {
        throw ActionFailure(noPlatformNotice);
    }
    try {
        // The input is built before the wait, so what the user types while the save runs is not
        // part of it.
        co_await viewModel_.save(form_.assetInput(std::move(publications)));
    } catch (const StateError& error) {
        // This handler must stand before the general one, which would otherwise hide the refusal
        // over linked tasks.
        throw ActionFailure(refusesProjectChange(error) ? foreignTasksNotice : saveFailedNotice);
    } catch (...) {
        throw ActionFailure(saveFailedNotice);
    }
}

QCoro::Task<QString> ContentDetailPageController::record()
{
    // Checked before saving, so a missing script stops the action with nothing written.
    if (form_.script().trimmed().isEmpty()) {
        throw ActionFailure(noScriptNotice);
    }
    const LifeGuard alive(this);
    // A failed save throws out of here, so no recording starts on unsaved fields.
    co_await saveForm();
    if (!alive) {
        co_return QString();
    }
    if (window_.isSupported()) {
        co_return co_await openTeleprompterWindow();
    }
    co_await recordInRoute();
    co_return QString();
}

QCoro::Task<QString> ContentDetailPageController::openTeleprompterWindow()
{
    const LifeGuard alive(this);
    const std::optional<TeleprompterPreferences> preferences = co_await services_.loadPreferences();
    if (!alive) {
        co_return QString();
    }
    if (!preferences) {
        throw ActionFailure(preferencesMissingNotice);
    }
    // The script as typed: the teleprompter shows its blank lines too.
    RecordingSessionInput input{viewModel_.contentId(), form_.teleprompterTitle(), form_.script(), *preferences};
    try {
        // A refusal is shown in the window service's own words; other exceptions pass through to
        // the action's runner.
        co_await window_.open(std::move(input));
    } catch (const TeleprompterWindowException& refusal) {
        throw ActionFailure(refusal.message());
    }
    co_return windowOpenedNotice;
}

QCoro::Task<> ContentDetailPageController::recordInRoute()
{
    const LifeGuard alive(this);
    const QVariant result = co_await services_.openRoute(AppRoutes::contentRecording(viewModel_.contentId()));
    // A page closed without a recording result gives a value that does not convert, and nothing
    // further happens.
    if (alive && result.canConvert<RecordingReturn>()) {
        co_await takeRecordingReturn(result.value<RecordingReturn>());
    }
}

// Its notes are told as a problem once the item shows what the recording changed.
QCoro::Task<> ContentDetailPageController::takeRecordingReturn(RecordingReturn result)
{
    if (result.touchedContent()) {
        const LifeGuard alive(this);
        // Loading comes before the message below, since throwing it ends this coroutine.
        co_await viewModel_.load();
        if (!alive) {
            co_return;
        }
        if (viewModel_.item()) {
            // The form does not refill from an item it already holds, so the stage is handed over
            // by itself. Without this the next save would write the old stage back over the one
            // the recording set.
            form_.takeStage(viewModel_.item()->stage);
        }
    }
    const QString message = recordingReturnMessage(result);
    if (!message.isEmpty()) {
        throw ActionFailure(message);
    }
}
