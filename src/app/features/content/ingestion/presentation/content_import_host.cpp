/*
 * Turns two screens into awaitable calls. Each call stores a fresh Completer, emits the signal
 * that opens its screen and suspends until the user's answer, a newer call or the host's
 * destruction completes the wait. The models are children of the host, and a new preview replaces
 * the current one.
 */
#include "features/content/ingestion/presentation/content_import_host.h"

ContentImportHost::ContentImportHost(ContentImportPreviewModel::CreateContent createContent,
                                     std::shared_ptr<Clock> clock, ContentImportPreviewModel::ReportProblem reportProblem,
                                     QObject* parent)
    : QObject(parent)
    , createContent_(std::move(createContent))
    , clock_(std::move(clock))
    , reportProblem_(std::move(reportProblem))
    , preview_(new ContentImportPreviewModel({}, createContent_, clock_, reportProblem_, this))
{
    // This first model only keeps the property non-null until a preview is opened, so it starts
    // out closed.
    preview_->close();
}

ContentImportHost::~ContentImportHost()
{
    cancelPaste();
    // Completed directly rather than through finishPreview, so no previewClosed is emitted during
    // destruction.
    if (previewed_) {
        previewed_->complete(std::nullopt);
    }
}

QCoro::Task<std::optional<QString>> ContentImportHost::pasteText()
{
    cancelPaste();
    pasted_ = std::make_unique<Completer<std::optional<QString>>>();
    // The wait is taken before the signal goes out, because a directly connected handler may
    // submit or cancel before emit returns.
    auto waiting = pasted_->wait();
    emit pasteRequested();
    co_return co_await std::move(waiting);
}

bool ContentImportHost::submitPaste(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        reportProblem_(blankPasteText);
        return false;
    }
    if (pasted_) {
        pasted_->complete(text);
    }
    return true;
}

void ContentImportHost::cancelPaste()
{
    if (pasted_) {
        pasted_->complete(std::nullopt);
    }
}

QCoro::Task<std::optional<ContentImportOutcome>>
ContentImportHost::preview(ContentImportParseResult parseResult, QList<Project> projects,
                           std::optional<ContentItem> existing, ContentImportPreviewModel::Regenerate regenerate)
{
    // Answers an earlier caller before its Completer is replaced below.
    finishPreview(std::nullopt);
    // The previous model goes only after the page is bound to the new one, so the page never sees
    // a missing model.
    ContentImportPreviewModel* previous = preview_;
    preview_ = new ContentImportPreviewModel(
        {std::move(parseResult), std::move(projects), std::move(existing), std::move(regenerate)}, createContent_,
        clock_, reportProblem_, this);
    connect(preview_, &ContentImportPreviewModel::confirmed, this,
            [this](const ContentImportOutcome& outcome) { finishPreview(outcome); });
    emit previewChanged();
    previous->deleteLater();
    previewed_ = std::make_unique<Completer<std::optional<ContentImportOutcome>>>();
    auto waiting = previewed_->wait();
    emit previewOpened();
    co_return co_await std::move(waiting);
}

void ContentImportHost::leavePreview()
{
    finishPreview(std::nullopt);
}

void ContentImportHost::finishPreview(std::optional<ContentImportOutcome> outcome)
{
    // The model is closed before the waiting caller is answered, so its running work reports
    // nothing from then on.
    preview_->close();
    // previewClosed follows only when complete returns true, so leaving with no preview ever
    // opened emits nothing.
    if (previewed_ && previewed_->complete(std::move(outcome))) {
        emit previewClosed();
    }
}
