#include "features/content/presentation/content_detail_page_controller.h"

#include "core/router/app_routes.h"
#include "core/utils/ostrel_local_date.h"
#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/content/recording/model/recording_session_input.h"
#include "features/content/recording/service/teleprompter_window_service.h"

#include <QPointer>

namespace {

// The repository's refusal to change the project while linked tasks belong to another one.
bool refusesProjectChange(const StateError& failure)
{
    return failure.message().contains(QStringLiteral("Move or detach"));
}

} // namespace

ContentDetailPageController::ContentDetailPageController(Services services, std::shared_ptr<Clock> clock,
                                                         QObject* parent)
    : PageController(parent), viewModel_(services.viewModel), window_(services.teleprompterWindow),
      services_(std::move(services)), form_(OstrelLocalDate::today(*clock)), publications_(clock),
      taskWorkflow_(viewModel_, clock),
      import_(services_.import.createContent, services_.import.clock,
              [this](const QString& problem) {
                  emit actionFinished(ActionOutcome{QStringLiteral("import"), false, problem, QVariant()});
              },
              this)
{
    connect(&viewModel_, &ViewModel::changed, this, &ContentDetailPageController::showLoaded);
    showLoaded();
}

ContentDetailPageController::Body ContentDetailPageController::body() const
{
    if (viewModel_.isLoading() && !viewModel_.item()) {
        return Body::Loading;
    }
    return viewModel_.hasError() || !viewModel_.item() ? Body::Failure : Body::Content;
}

bool ContentDetailPageController::hasSource() const
{
    return viewModel_.source().has_value();
}

ContentSourceSummary ContentDetailPageController::source() const
{
    return viewModel_.source() ? ContentSourceSummary::of(*viewModel_.source()) : ContentSourceSummary{};
}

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
    // Its notices tell the outcome.
    runAction<void>(QStringLiteral("save"), [this]() -> QCoro::Task<> { co_await saveForm(true); }, QString());
}

void ContentDetailPageController::startRecording()
{
    runAction<void>(QStringLiteral("record"), [this] { return record(); }, QString());
}

void ContentDetailPageController::importScript()
{
    runAction<void>(QStringLiteral("import"), [this] { return importIntoItem(); }, QString());
}

QCoro::Task<> ContentDetailPageController::importIntoItem()
{
    if (!viewModel_.item()) {
        co_return;
    }
    const ContentItem item = *viewModel_.item();
    QPointer<ContentDetailPageController> alive(this);
    const std::optional<QString> text = co_await import_.pasteText();
    if (!alive || !text) {
        co_return;
    }
    const std::optional<ContentImportOutcome> outcome =
        co_await import_.preview(services_.import.parser.parse(*text), viewModel_.projects(), item);
    if (!alive || !outcome || !outcome->mergedDraft) {
        co_return;
    }
    form_.fillFromDraft(*outcome->mergedDraft);
    co_await saveForm(true);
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
    if (viewModel_.item() && form_.fillFrom(*viewModel_.item())) {
        publications_.fill(*viewModel_.item());
    }
    emit changed();
}

QCoro::Task<bool> ContentDetailPageController::saveForm(bool showSuccess)
{
    // Both checks run, so every invalid field shows its message.
    const bool formValid = form_.validate();
    const bool linksValid = publications_.validateLinks();
    if (!formValid || !linksValid) {
        co_return false;
    }
    QList<PlatformPublicationInput> publications = publications_.inputs();
    if (publications.isEmpty()) {
        emit notice(noPlatformNotice, true);
        co_return false;
    }
    QPointer<ContentDetailPageController> alive(this);
    QString failure;
    try {
        co_await viewModel_.save(form_.assetInput(std::move(publications)));
    } catch (const StateError& error) {
        failure = refusesProjectChange(error) ? foreignTasksNotice : saveFailedNotice;
    } catch (...) {
        failure = saveFailedNotice;
    }
    if (!alive) {
        co_return false;
    }
    if (!failure.isEmpty()) {
        emit notice(failure, true);
        co_return false;
    }
    if (showSuccess) {
        emit notice(savedNotice, false);
    }
    co_return true;
}

QCoro::Task<> ContentDetailPageController::record()
{
    if (form_.script().trimmed().isEmpty()) {
        emit notice(noScriptNotice, true);
        co_return;
    }
    QPointer<ContentDetailPageController> alive(this);
    const bool saved = co_await saveForm(false);
    if (!alive || !saved) {
        co_return;
    }
    if (window_.isSupported()) {
        co_await openTeleprompterWindow();
    } else {
        co_await recordInRoute();
    }
}

QCoro::Task<> ContentDetailPageController::openTeleprompterWindow()
{
    QPointer<ContentDetailPageController> alive(this);
    const std::optional<TeleprompterPreferences> preferences = co_await services_.loadPreferences();
    if (!alive) {
        co_return;
    }
    if (!preferences) {
        emit notice(preferencesMissingNotice, true);
        co_return;
    }
    // The script as typed: the teleprompter shows its blank lines too.
    RecordingSessionInput input{viewModel_.contentId(), form_.teleprompterTitle(), form_.script(), *preferences};
    QString refusal;
    try {
        co_await window_.open(std::move(input));
    } catch (const TeleprompterWindowException& failure) {
        refusal = failure.message();
    }
    if (!alive) {
        co_return;
    }
    emit notice(refusal.isEmpty() ? windowOpenedNotice : refusal, !refusal.isEmpty());
}

QCoro::Task<> ContentDetailPageController::recordInRoute()
{
    QPointer<ContentDetailPageController> alive(this);
    const QVariant result = co_await services_.openRoute(AppRoutes::contentRecording(viewModel_.contentId()));
    if (alive && result.canConvert<RecordingReturn>()) {
        co_await takeRecordingReturn(result.value<RecordingReturn>());
    }
}

QCoro::Task<> ContentDetailPageController::takeRecordingReturn(RecordingReturn result)
{
    const QString message = recordingReturnMessage(result);
    if (!message.isEmpty()) {
        emit notice(message, true);
    }
    if (!result.touchedContent()) {
        co_return;
    }
    QPointer<ContentDetailPageController> alive(this);
    co_await viewModel_.load();
    if (alive && viewModel_.item()) {
        form_.takeStage(viewModel_.item()->stage);
    }
}
