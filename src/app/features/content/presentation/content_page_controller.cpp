/*
 * Keeps the board's cards, rows and filter chips in step with the content list and runs the page's
 * actions. Data flows from the list into `cardsById_`, from there into the visible `cards_`, and
 * then into rows of the current column count. Public actions wrap a private coroutine or a list
 * call in `runAction`; the coroutines wait on dialogs and reloads, and check a life guard after a
 * wait before they touch the controller again.
 */
#include "features/content/presentation/content_page_controller.h"

#include "core/utils/life_guard.h"
#include "core/view_model/confirmation.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/provider/content_view_model.h"

// `services_` is declared before the two dialog hosts, so they can read the clock and the create
// service from it after the move. The cards are built before they are shown, because
// `showContents` only looks them up by id.
ContentPageController::ContentPageController(Services services, SyncPass syncPass, QObject* parent)
    : PageController(std::move(syncPass), parent)
    , services_(std::move(services))
    , editor_(services_.import.clock, problemReportOf(QStringLiteral("openBlankEditor")), this)
    , import_(services_.import.createContent, services_.import.clock, problemReportOf(QStringLiteral("createFromScript")),
              this)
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
        // An id without a built card yields a default-constructed one, so `refreshCards` has to
        // have run for the current items.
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
        // A card is reused only if both the item and the sync label are equal. The label is
        // compared separately because sync status can change while the item stays the same.
        const bool unchanged = held != cardsById_.constEnd() && held->item == item
                               && held->syncBadge == syncStatusLabel(status);
        cards.insert(item.id, unchanged ? *held : ContentCard::of(item, status));
    }
    // Replacing the whole map also drops the cards of items that are gone.
    cardsById_ = std::move(cards);
}

void ContentPageController::setColumns(int columns)
{
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    // A new width only regroups the cards already chosen: five cards in two columns need three
    // rows, in three columns two.
    cardRows_.show(ContentCardRow::rowsOf(cards_, columns_));
    emit changed();
}

PageController::State ContentPageController::currentState() const
{
    // The order decides: loading hides an earlier error, and an error hides cards that are still
    // held. Empty refers to the filtered cards, so a filter without matches gives the empty state
    // although the list has items; `emptyTitle` words the two cases differently.
    if (services_.contents.isLoading()) {
        return State::Loading;
    }
    if (services_.contents.hasError()) {
        return State::Failure;
    }
    return cards_.isEmpty() ? State::Empty : State::Content;
}

QCoro::Task<> ContentPageController::reloadLocal()
{
    return services_.contents.refresh();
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

int ContentPageController::filter() const
{
    const std::optional<ContentStage>& filter = services_.contents.stageFilter();
    return filter ? int(*filter) : StageFilterChip::allStages;
}

QString ContentPageController::deleteQuestion(const QString& contentId) const
{
    // An unknown id gives a question with an empty title between the quotes.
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
    // An id no longer in the list starts no action. The item is copied into the callable, since
    // the local optional ends with this function.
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
        runAction<void>(QStringLiteral("deleteContent"), [this, item = *item] { return askThenDelete(item); },
                        failureNotice);
    }
}

// The item is taken by value so that the coroutine owns it while the question is open.
QCoro::Task<> ContentPageController::askThenDelete(ContentItem item)
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(Confirmation::deletion(deleteTitle, deleteQuestion(item.id)));
    // `alive` is tested first; if the controller went away during the wait, no member may be used.
    if (!alive || !confirmed) {
        co_return;
    }
    co_await services_.contents.remove(std::move(item));
}

void ContentPageController::openBlankEditor()
{
    runAction<void>(QStringLiteral("openBlankEditor"), [this] { return editThenCreate(); }, failureNotice);
}

QCoro::Task<> ContentPageController::editThenCreate()
{
    const LifeGuard alive(this);
    QList<Project> projects = co_await services_.reloadedProjects();
    if (!alive) {
        co_return;
    }
    // The defaults are read only now, after the reload, so they are current when the dialog opens.
    const std::optional<ContentEditorDraft> draft = co_await editor_.edit(std::move(projects), services_.editorDefaults());
    if (!alive || !draft) {
        co_return;
    }
    co_await services_.contents.create(draft->input);
}

void ContentPageController::createFromScript()
{
    runAction<void>(QStringLiteral("createFromScript"), [this] { return importScript(); }, failureNotice);
}

QCoro::Task<> ContentPageController::importScript()
{
    const LifeGuard alive(this);
    const std::optional<QString> text = co_await import_.pasteText();
    if (!alive || !text) {
        co_return;
    }
    QList<Project> projects = co_await services_.reloadedProjects();
    if (!alive) {
        co_return;
    }
    const std::optional<ContentImportOutcome> outcome =
        co_await import_.preview(services_.import.parser.parse(*text), std::move(projects), std::nullopt);
    // An outcome can come back without a result; then nothing is refreshed or announced.
    if (!alive || !outcome || !outcome->result) {
        co_return;
    }
    // The import creates the item through its own service rather than through the list, so the
    // list is reloaded before the signal goes out. The reload is another wait, hence the renewed
    // `alive` check.
    co_await services_.contents.refresh();
    if (alive) {
        emit contentCreated(outcome->result->content.id);
    }
}

std::function<void(const QString&)> ContentPageController::problemReportOf(QString action)
{
    // The callback captures `this` and is handed to hosts that are members of this controller. The
    // action name has to match the one given to `runAction`, as the problem is reported under it.
    return [this, action = std::move(action)](const QString& problem) { reportFailure(action, problem); };
}

// Searches all items, not only the filtered ones, and returns a copy that stays valid when the
// list changes.
std::optional<ContentItem> ContentPageController::itemOf(const QString& contentId) const
{
    for (const ContentItem& item : services_.contents.items()) {
        if (item.id == contentId) {
            return item;
        }
    }
    return std::nullopt;
}
