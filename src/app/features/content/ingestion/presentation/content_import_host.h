#pragma once

#include "core/utils/completer.h"
#include "features/content/ingestion/model/content_import_parse_result.h"
#include "features/content/ingestion/presentation/content_import_outcome.h"
#include "features/content/ingestion/presentation/content_import_preview_model.h"
#include "features/content/model/content_item.h"
#include "features/projects/model/project.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class ContentImportParser;

// How any page imports a manuscript: the paste dialog and the import preview. The page's
// controller owns a host and shows it to QML as a property; the page holds one
// `ContentImportFlow { host: controller.contentImport }`. In C++:
//
//     const std::optional<QString> text = co_await import_.pasteText();
//     if (!alive || !text) co_return;                 // cancelled, or the page is gone
//     const auto outcome = co_await import_.preview(parser.parse(*text), projects, existingItem);
//     if (!alive || !outcome) co_return;              // left by the back button
//
// `pasteText` completes with the text exactly as typed once it holds more than white space (blank
// text keeps the dialog open and reports the problem), or none when the dialog is cancelled. `preview`
// completes with the outcome the user confirmed, or none when the preview was left; with an item
// it merges into it (nothing written), without one it creates the content item itself.
//
// The preview is a full-window page drawn in the window's overlay above whatever page opened it,
// not a route: what it shows and returns are C++ values for the awaiting caller, and the page
// underneath keeps its state and its place in the router untouched. Opening either screen again
// while it waits answers the earlier wait with none, and so does destroying the host: a wait never
// throws, but the caller must not touch itself after a wait unless it checks it is alive. Problems
// that keep the paste dialog or the preview open go to `reportProblem`, for the page's controller
// to report as its running action's. `preview` (the model) is never null, so the page binds to it
// without guards.
class ContentImportHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller owns its content import host.")
    Q_PROPERTY(ContentImportPreviewModel* preview READ previewModel NOTIFY previewChanged)

public:
    static inline const QString blankPasteText = QStringLiteral("请先粘贴稿件。");

    ContentImportHost(ContentImportPreviewModel::CreateContent createContent, std::shared_ptr<Clock> clock,
                      ContentImportPreviewModel::ReportProblem reportProblem, QObject* parent = nullptr);
    ~ContentImportHost() override;

    ContentImportPreviewModel* previewModel() const { return preview_; }

    [[nodiscard]] QCoro::Task<std::optional<QString>> pasteText();
    [[nodiscard]] QCoro::Task<std::optional<ContentImportOutcome>>
    preview(ContentImportParseResult parseResult, QList<Project> projects, std::optional<ContentItem> existing,
            ContentImportPreviewModel::Regenerate regenerate = {});

    // The paste dialog's "解析并预览": true when the text was taken and the dialog closes.
    Q_INVOKABLE bool submitPaste(const QString& text);
    // The paste dialog closed without a text.
    Q_INVOKABLE void cancelPaste();
    // The preview was left without confirming (back button, Escape).
    Q_INVOKABLE void leavePreview();

signals:
    void previewChanged();
    // The paste dialog should open, empty.
    void pasteRequested();
    // The preview page should open on `preview`, or close.
    void previewOpened();
    void previewClosed();

private:
    void finishPreview(std::optional<ContentImportOutcome> outcome);

    ContentImportPreviewModel::CreateContent createContent_;
    std::shared_ptr<Clock> clock_;
    ContentImportPreviewModel::ReportProblem reportProblem_;
    ContentImportPreviewModel* preview_ = nullptr;
    std::unique_ptr<Completer<std::optional<QString>>> pasted_;
    std::unique_ptr<Completer<std::optional<ContentImportOutcome>>> previewed_;
};

// What a page's controller needs to import a pasted manuscript: the parser for the pasted text,
// and how the preview creates a content item.
struct ContentImportServices {
    const ContentImportParser& parser;
    ContentImportPreviewModel::CreateContent createContent;
    std::shared_ptr<Clock> clock;
};
