/*
 * Keeps the user's content items, their sync statuses and the stage filter, and derives the
 * visible list from them. A load enters through fetchForUser and stores in two steps, items first
 * and statuses second. Changes go through mutate and do not edit the items here; the list is
 * replaced by a load or emptied by forgetUserData.
 */
#include "features/content/provider/content_view_model.h"

#include "features/content/model/content_data_kinds.h"
#include "features/content/repository/content_repository.h"
#include "features/sync/service/content_sync_coordinator.h"

#include <QPointer>

#include <algorithm>

ContentViewModel::ContentViewModel(CurrentUserSource& currentUser, ContentRepository& repository,
                                   ContentSyncCoordinator& sync, DataChanges& changes, QObject* parent)
    : UserDataViewModel(currentUser, changes, {contentDataKind, contentSyncStatusDataKind}, parent)
    , repository_(repository)
    , sync_(sync)
{
    // Called in this constructor's body, when the members exist and the overrides are in effect,
    // because it may start a load at once.
    followSession();
}

QList<ContentItem> ContentViewModel::visibleItems() const
{
    if (!stageFilter_) {
        return items_;
    }
    QList<ContentItem> visible;
    std::copy_if(items_.cbegin(), items_.cend(), std::back_inserter(visible),
                 [this](const ContentItem& item) { return item.stage == *stageFilter_; });
    return visible;
}

int ContentViewModel::count(ContentStage stage) const
{
    return int(std::count_if(items_.cbegin(), items_.cend(), [stage](const ContentItem& item) { return item.stage == stage; }));
}

std::optional<SyncStatus> ContentViewModel::syncStatusOf(const QString& contentId) const
{
    const auto found = syncStatuses_.constFind(contentId);
    return found == syncStatuses_.constEnd() ? std::nullopt : std::optional(*found);
}

void ContentViewModel::setStageFilter(std::optional<ContentStage> stage)
{
    if (stage == stageFilter_) {
        return;
    }
    stageFilter_ = stage;
    // The list model holds its own filtered rows, so it is refreshed before listeners hear of the
    // new filter.
    visibleItemList_.show(visibleItems());
    emit changed();
}

QCoro::Task<> ContentViewModel::syncThenRefresh()
{
    // The view model may be destroyed while the sync pass runs; the reload is then skipped.
    QPointer<ContentViewModel> self(this);
    co_await sync_.syncNow();
    if (self) {
        co_await refresh();
    }
}

QCoro::Task<> ContentViewModel::create(ContentCreateInput input)
{
    return mutate([this, input] { return discardResult(repository_.create(input)); });
}

QCoro::Task<> ContentViewModel::setStage(ContentItem item, ContentStage stage)
{
    return mutate([this, id = item.id, stage] { return discardResult(repository_.setStage(id, stage)); });
}

QCoro::Task<> ContentViewModel::remove(ContentItem item)
{
    return mutate([this, id = item.id] { return repository_.remove(id); });
}

QCoro::Task<> ContentViewModel::fetchForUser(UserLoad load)
{
    QList<ContentItem> loaded = co_await repository_.getAll();
    if (!load.mayStore()) {
        co_return;
    }
    // Shown before the statuses are read, so the list does not wait for them. Until they arrive,
    // new items stand beside the previous statuses, and if that read fails the new items stay.
    showItems(std::move(loaded));
    QHash<QString, SyncStatus> statuses = co_await sync_.contentStatuses();
    // Asked again because a newer load or a sign-out may have come during the second wait.
    if (load.mayStore()) {
        storeSyncStatuses(std::move(statuses));
    }
}

void ContentViewModel::forgetUserData()
{
    // Cleared first, since showItems emits itemsChanged and listeners must not find the former
    // user's statuses.
    syncStatuses_.clear();
    showItems({});
}

void ContentViewModel::showItems(QList<ContentItem> items)
{
    items_ = std::move(items);
    visibleItemList_.show(visibleItems());
    emit itemsChanged();
}

void ContentViewModel::storeSyncStatuses(QHash<QString, SyncStatus> statuses)
{
    syncStatuses_ = std::move(statuses);
    // The rows themselves are unchanged, so only the signal tells listeners to look up the
    // statuses again.
    emit itemsChanged();
}
