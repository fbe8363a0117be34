#include "features/content/presentation/content_page_controller.h"

#include "core/utils/detached_task.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/provider/content_view_model.h"

#include <QPointer>

ContentPageController::ContentPageController(Services services, QObject* parent)
    : PageController(parent)
    , services_(std::move(services))
    , import_(services_.import.createContent, services_.import.clock, this)
{
    refreshCards();
    showContents();
    connect(&services_.contents, &ContentViewModel::itemsChanged, this, &ContentPageController::refreshCards);
    connect(&services_.contents, &ContentViewModel::changed, this, &ContentPageController::showContents);
}

void ContentPageController::showContents()
{
    QList<ContentCard> cards;
    for (const ContentItem& item : services_.contents.visibleItems()) {
        cards << cardsById_.value(item.id);
    }
    cards_ = std::move(cards);
    cardRows_.show(ContentCardRow::rowsOf(cards_, columns_));
    filterChips_.show(StageFilterChip::allOf(services_.contents));
    emit changed();
}

void ContentPageController::refreshCards()
{
    QHash<QString, ContentCard> cards;
    cards.reserve(services_.contents.items().size());
    for (const ContentItem& item : services_.contents.items()) {
        const std::optional<SyncStatus> status = services_.contents.syncStatusOf(item.id);
        const auto held = cardsById_.constFind(item.id);
        const bool unchanged = held != cardsById_.constEnd() && held->item == item
                               && held->syncBadge == syncStatusLabel(status);
        cards.insert(item.id, unchanged ? *held : ContentCard::of(item, status));
    }
    cardsById_ = std::move(cards);
}

void ContentPageController::setColumns(int columns)
{
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    cardRows_.show(ContentCardRow::rowsOf(cards_, columns_));
    emit changed();
}

ContentPageController::Body ContentPageController::body() const
{
    if (services_.contents.isLoading()) {
        return Body::Loading;
    }
    if (services_.contents.hasError()) {
        return Body::Failure;
    }
    return cards_.isEmpty() ? Body::Empty : Body::Cards;
}

QString ContentPageController::summary() const
{
    return QString::number(services_.contents.items().size()) + QStringLiteral(" 条内容 · 从灵感到发布");
}

QString ContentPageController::emptyTitle() const
{
    const std::optional<ContentStage>& filter = services_.contents.stageFilter();
    return filter ? QStringLiteral("没有") + labelOf(*filter) + QStringLiteral("的内容") : QStringLiteral("还没有内容");
}

QString ContentPageController::deleteQuestion(const QString& contentId) const
{
    const std::optional<ContentItem> item = itemOf(contentId);
    return QStringLiteral("“") + (item ? item->title : QString()) + QStringLiteral("”将从本地 Pipeline 中删除。");
}

void ContentPageController::chooseFilter(int stage)
{
    services_.contents.setStageFilter(stage == StageFilterChip::allStages ? std::nullopt
                                                                          : std::optional(ContentStage(stage)));
}

void ContentPageController::moveToStage(const QString& contentId, int stage)
{
    if (const std::optional<ContentItem> item = itemOf(contentId)) {
        runAction<void>(
            QStringLiteral("moveToStage"),
            [this, item = *item, stage] { return services_.contents.setStage(item, ContentStage(stage)); },
            failureNotice);
    }
}

void ContentPageController::deleteContent(const QString& contentId)
{
    if (const std::optional<ContentItem> item = itemOf(contentId)) {
        runAction<void>(QStringLiteral("deleteContent"),
                        [this, item = *item] { return services_.contents.remove(item); }, failureNotice);
    }
}

void ContentPageController::openBlankEditor()
{
    startDetached(prepareEditor());
}

QCoro::Task<> ContentPageController::prepareEditor()
{
    const QPointer<ContentPageController> self(this);
    QList<Project> projects = co_await services_.reloadedProjects();
    if (!self) {
        co_return;
    }
    editor_.begin(std::move(projects), services_.editorDefaults());
    emit editorReady();
}

void ContentPageController::createContent(const ContentEditorDraft& draft)
{
    runAction<void>(
        QStringLiteral("createContent"), [this, input = draft.input] { return services_.contents.create(input); },
        failureNotice);
}

void ContentPageController::createFromScript()
{
    runAction<void>(QStringLiteral("createFromScript"), [this] { return importScript(); }, failureNotice);
}

QCoro::Task<> ContentPageController::importScript()
{
    const QPointer<ContentPageController> self(this);
    const std::optional<QString> text = co_await import_.pasteText();
    if (!self || !text) {
        co_return;
    }
    QList<Project> projects = co_await services_.reloadedProjects();
    if (!self) {
        co_return;
    }
    const std::optional<ContentImportOutcome> outcome =
        co_await import_.preview(services_.import.parser.parse(*text), std::move(projects), std::nullopt);
    if (!self || !outcome || !outcome->result) {
        co_return;
    }
    co_await services_.contents.refresh();
    if (self) {
        emit contentCreated(outcome->result->content.id);
    }
}

void ContentPageController::refresh()
{
    startDetached(syncAndReload());
}

QCoro::Task<> ContentPageController::syncAndReload()
{
    try {
        co_await services_.contents.syncThenRefresh();
    } catch (...) {
        co_return;
    }
}

std::optional<ContentItem> ContentPageController::itemOf(const QString& contentId) const
{
    for (const ContentItem& item : services_.contents.items()) {
        if (item.id == contentId) {
            return item;
        }
    }
    return std::nullopt;
}
