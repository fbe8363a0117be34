/*
 * Shows the shared view model's visible items as cards and passes the filter and search text
 * through to it, storing neither. When the view model signals a change, showCards rebuilds the
 * cards and then notifies QML. Creating waits for the editor and hands its input to the view
 * model; the list itself is not touched here.
 */
#include "features/inbox/presentation/inbox_page_controller.h"

#include "core/router/app_routes.h"
#include "core/utils/life_guard.h"
#include "core/view_model/choice.h"
#include "features/inbox/presentation/inbox_editor_result.h"
#include "features/inbox/provider/inbox_filter.h"
#include "features/inbox/provider/inbox_view_model.h"

#include <QList>
#include <QStringList>

#include <iterator>
#include <optional>
#include <utility>

namespace {

// Positions here are the chip indexes used by filterChoices and setFilterIndex, while filterIndex
// casts the enum itself, so this order must match the enum's.
constexpr InboxFilter filters[] = {InboxFilter::all,       InboxFilter::unprocessed, InboxFilter::idea,
                                   InboxFilter::discussion, InboxFilter::reference,   InboxFilter::converted,
                                   InboxFilter::archived};

} // namespace

InboxPageController::InboxPageController(InboxViewModel& inbox, Push push, SyncPass syncPass, QObject* parent)
    : PageController(std::move(syncPass), parent), inbox_(inbox), push_(std::move(push))
{
    connect(&inbox_, &InboxViewModel::changed, this, &InboxPageController::showCards);
    showCards();
}

QVariantList InboxPageController::filterChoices()
{
    QStringList labels;
    for (const InboxFilter filter : filters) {
        labels << labelOf(filter);
    }
    return indexedChoiceList(labels);
}

int InboxPageController::filterIndex() const
{
    return int(inbox_.filter());
}

void InboxPageController::setFilterIndex(int index)
{
    if (index >= 0 && index < int(std::size(filters))) {
        inbox_.setFilter(filters[index]);
    }
}

QString InboxPageController::searchText() const
{
    return inbox_.searchText();
}

void InboxPageController::setSearchText(const QString& text)
{
    inbox_.setSearchText(text);
}

bool InboxPageController::canCreate() const
{
    // Either the view model's work or this page's own action blocks a new entry.
    return !inbox_.isBusy() && !isBusy();
}

PageController::State InboxPageController::currentState() const
{
    // Looks at all items, not the visible ones: with five loaded and none matching, the state
    // stays Content. With none loaded, loading wins over an error, and an empty list without
    // either is Content too.
    const bool loaded = !inbox_.items().isEmpty();
    if (!loaded && inbox_.isLoading()) {
        return State::Loading;
    }
    if (!loaded && inbox_.hasError()) {
        return State::Failure;
    }
    return State::Content;
}

bool InboxPageController::showsNoMatch() const
{
    return currentState() == State::Content && cards_.items().isEmpty();
}

QCoro::Task<> InboxPageController::reloadLocal()
{
    return inbox_.refresh();
}

void InboxPageController::showCards()
{
    QList<InboxCard> cards;
    for (const InboxItem& item : inbox_.visibleItems()) {
        cards.append(InboxCard::of(item, inbox_.syncStatusFor(item.id)));
    }
    // The cards must be replaced before the signal, because showsNoMatch reads them when the
    // bindings update.
    cards_.show(std::move(cards));
    emit changed();
}

void InboxPageController::create()
{
    if (canCreate()) {
        runAction<void>(createAction, [this] { return createItem(); }, failureNotice);
    }
}

QCoro::Task<> InboxPageController::createItem()
{
    const LifeGuard alive(this);
    const std::optional<InboxEditorResult> result = co_await inboxEditor_.edit(std::nullopt);
    // A cancelled dialog ends here, before anything is created.
    if (!alive || !result) {
        co_return;
    }
    co_await inbox_.create(result->toInput());
}

void InboxPageController::open(const QString& inboxId)
{
    push_(AppRoutes::inboxDetail(inboxId));
}
