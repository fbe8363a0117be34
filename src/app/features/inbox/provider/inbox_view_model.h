#pragma once

#include "core/view_model/user_data_view_model.h"
#include "features/inbox/model/inbox_item.h"
#include "features/inbox/provider/inbox_filter.h"
#include "features/inbox/repository/inbox_repository.h"
#include "features/sync/model/sync_record.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ContentSyncCoordinator;

// The material library as its pages show it, one for the whole app: the signed-in user's items
// (most recently updated first, pending deletes left out), the sync status of each item at the last
// load, and the chosen filter and search text, which a sign-out or another user resets (every
// entry, no search), so one user's query never shows to the next. It follows the session and
// reloads whenever inbox items or their sync statuses are announced as changed. A failed load
// keeps the previous items and the failure; a newer load or a sign-out makes a running load stale.
// Create, update, archive and delete run one at a time (one asked for meanwhile is dropped without
// a failure), each waiting for the reload that follows; their failures reach the caller. It never
// reads the repository for a single item: `byId` looks in the loaded list.
class InboxViewModel final : public UserDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages get the inbox view model from the wiring list.")

public:
    // Loads at once when a user is signed in.
    InboxViewModel(CurrentUserSource& currentUser, InboxRepository& repository, ContentSyncCoordinator& sync,
                   DataChanges& changes, QObject* parent = nullptr);

    const QList<InboxItem>& items() const { return items_; }
    // The items under the filter that match the search, in list order.
    QList<InboxItem> visibleItems() const;
    InboxFilter filter() const { return filter_; }
    const QString& searchText() const { return searchText_; }
    // None for an item outside the loaded list.
    std::optional<InboxItem> byId(const QString& id) const;
    // None for an item without a sync record.
    std::optional<SyncStatus> syncStatusFor(const QString& id) const;
    // The cloud's copy of an item in conflict, as JSON text; none otherwise.
    [[nodiscard]] QCoro::Task<std::optional<QString>> conflictSnapshot(QString id) const;

    void setFilter(InboxFilter filter);
    void setSearchText(const QString& text);

    [[nodiscard]] QCoro::Task<> create(InboxItemInput input);
    [[nodiscard]] QCoro::Task<> update(InboxItem item);
    // An update of the item with the status archived.
    [[nodiscard]] QCoro::Task<> archive(InboxItem item);
    [[nodiscard]] QCoro::Task<> remove(QString id);

signals:
    // The items or their sync statuses were replaced; a filter or search change alone leaves them.
    void itemsChanged();

protected:
    QCoro::Task<> fetchForUser(UserLoad load) override;
    void forgetUserData() override;

private:
    void showItems(QList<InboxItem> items, QHash<QString, SyncStatus> statuses);

    InboxRepository& repository_;
    ContentSyncCoordinator& sync_;
    QList<InboxItem> items_;
    // The search text of each item of `items_`, at the same index.
    QStringList searchTexts_;
    QHash<QString, SyncStatus> syncStatuses_;
    InboxFilter filter_ = InboxFilter::all;
    QString searchText_;
    QString query_;
};
