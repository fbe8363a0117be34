/*
 * Keeps the loaded inbox items in memory and answers the pages from that copy. A load reads items
 * and statuses, and `showItems` swaps them in together with their search texts. Filter and search
 * changes only alter how `visibleItems` picks from the lists. Writes go through `mutate` to the
 * repository and do not touch the lists themselves; the new state arrives with a later load.
 */
#include "features/inbox/provider/inbox_view_model.h"

#include "features/inbox/model/inbox_data_kind.h"
#include "features/inbox/provider/inbox_search.h"
#include "features/sync/service/content_sync_coordinator.h"

#include <utility>

InboxViewModel::InboxViewModel(CurrentUserSource& currentUser, InboxRepository& repository,
                               ContentSyncCoordinator& sync, DataChanges& changes, QObject* parent)
    : UserDataViewModel(currentUser, changes, {inboxItemDataKind, inboxSyncStatusDataKind}, parent)
    , repository_(repository)
    , sync_(sync)
{
    // Called here because a virtual call from the base constructor would not yet reach this
    // class's overrides.
    followSession();
}

QList<InboxItem> InboxViewModel::visibleItems() const
{
    QList<InboxItem> visible;
    for (qsizetype index = 0; index < items_.size(); ++index) {
        const InboxItem& item = items_.at(index);
        // `items_` and `searchTexts_` are read by the same index, so they must have equal length
        // and order.
        if (passesFilter(filter_, item) && inbox_search::matches(searchTexts_.at(index), query_)) {
            visible.append(item);
        }
    }
    return visible;
}

std::optional<InboxItem> InboxViewModel::byId(const QString& id) const
{
    for (const InboxItem& item : items_) {
        if (item.id == id) {
            return item;
        }
    }
    return std::nullopt;
}

std::optional<SyncStatus> InboxViewModel::syncStatusFor(const QString& id) const
{
    const auto found = syncStatuses_.constFind(id);
    return found == syncStatuses_.constEnd() ? std::nullopt : std::optional(*found);
}

QCoro::Task<std::optional<QString>> InboxViewModel::conflictSnapshot(QString id) const
{
    return sync_.inboxConflictSnapshot(std::move(id));
}

void InboxViewModel::setFilter(InboxFilter filter)
{
    if (filter == filter_) {
        return;
    }
    filter_ = filter;
    emit changed();
}

void InboxViewModel::setSearchText(const QString& text)
{
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    // The typed text is kept beside the folded query: " Qt " stays as typed in `searchText_` while
    // `query_` becomes "qt".
    query_ = inbox_search::queryOf(text);
    emit changed();
}

QCoro::Task<> InboxViewModel::create(InboxItemInput input)
{
    return mutate([this, input] { return discardResult(repository_.create(input)); });
}

QCoro::Task<> InboxViewModel::update(InboxItem item)
{
    return mutate([this, item] { return discardResult(repository_.update(item)); });
}

QCoro::Task<> InboxViewModel::archive(InboxItem item)
{
    item.status = InboxStatus::archived;
    return update(std::move(item));
}

QCoro::Task<> InboxViewModel::remove(QString id)
{
    return mutate([this, id] { return repository_.remove(id); });
}

QCoro::Task<> InboxViewModel::fetchForUser(UserLoad load)
{
    QList<InboxItem> loaded = co_await repository_.getAll();
    QHash<QString, SyncStatus> statuses = co_await sync_.inboxStatuses();
    // Asked after the last await, since the load can go stale during either read. An exception
    // from a read also skips the store.
    if (load.mayStore()) {
        showItems(std::move(loaded), std::move(statuses));
    }
}

void InboxViewModel::forgetUserData()
{
    // Set directly and not through the setters, which would emit `changed` while the old user's
    // items are still loaded.
    filter_ = InboxFilter::all;
    searchText_.clear();
    query_.clear();
    showItems({}, {});
}

void InboxViewModel::showItems(QList<InboxItem> items, QHash<QString, SyncStatus> statuses)
{
    items_ = std::move(items);
    searchTexts_.clear();
    searchTexts_.reserve(items_.size());
    for (const InboxItem& item : items_) {
        searchTexts_.append(inbox_search::searchTextOf(item));
    }
    syncStatuses_ = std::move(statuses);
    emit itemsChanged();
}
