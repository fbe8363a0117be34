#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/user_data_view_model.h"
#include "features/content/model/content_create_input.h"
#include "features/content/model/content_item.h"
#include "features/sync/model/sync_record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ContentRepository;
class ContentSyncCoordinator;

// The content pipeline as the list page shows it: the signed-in user's items (most recently
// updated first, each with its visible publications), the sync status of each item at the last
// load, and the stage filter, which survives sign-outs and changes of user. It follows the session
// and reloads whenever content items or their sync statuses are announced as changed. A failed
// load keeps the previous items and the failure; a newer load or a sign-out makes a running load
// stale. Create, stage change and delete run one at a time (one asked for meanwhile is dropped),
// each waiting for the reload that follows; their failures reach the caller.
class ContentViewModel final : public UserDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages get the content view model from the wiring list.")
    Q_PROPERTY(GadgetListModel* visibleItems READ visibleItemModel CONSTANT)

public:
    // Loads at once when a user is signed in.
    ContentViewModel(CurrentUserSource& currentUser, ContentRepository& repository, ContentSyncCoordinator& sync,
                     DataChanges& changes, QObject* parent = nullptr);

    const QList<ContentItem>& items() const { return items_; }
    // The items in the filter's stage, in list order; all of them without a filter.
    QList<ContentItem> visibleItems() const;
    GadgetList<ContentItem>* visibleItemModel() { return &visibleItemList_; }
    // The items in that stage, whatever the filter.
    int count(ContentStage stage) const;
    const std::optional<ContentStage>& stageFilter() const { return stageFilter_; }
    // None for an item without a sync record.
    std::optional<SyncStatus> syncStatusOf(const QString& contentId) const;

    void setStageFilter(std::optional<ContentStage> stage);

    // Waits for a sync pass, then reloads. A failed pass reaches the caller and nothing reloads.
    [[nodiscard]] QCoro::Task<> syncThenRefresh();

    [[nodiscard]] QCoro::Task<> create(ContentCreateInput input);
    [[nodiscard]] QCoro::Task<> setStage(ContentItem item, ContentStage stage);
    [[nodiscard]] QCoro::Task<> remove(ContentItem item);

signals:
    // The items or their sync statuses were replaced; a filter change alone leaves them.
    void itemsChanged();

protected:
    QCoro::Task<> fetchForUser(UserLoad load) override;
    void forgetUserData() override;

private:
    void showItems(QList<ContentItem> items);
    void storeSyncStatuses(QHash<QString, SyncStatus> statuses);

    ContentRepository& repository_;
    ContentSyncCoordinator& sync_;
    QList<ContentItem> items_;
    QHash<QString, SyncStatus> syncStatuses_;
    std::optional<ContentStage> stageFilter_;
    GadgetList<ContentItem> visibleItemList_{this};
};
