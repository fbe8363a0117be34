#pragma once

#include "core/view_model/change_reloads.h"
#include "core/view_model/data_kind.h"
#include "core/view_model/view_model.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class CurrentUserSource;
class DataChanges;

// A view model of one page's data (a detail route's), created with the page and disposed with it.
// It loads first when asked, and then again whenever a kind it shows is announced as changed,
// wherever the change was made (its own mutations included); those reloads are coalesced (see
// ChangeReloads). A load keeps the previous state until it ends; a failed load empties the state
// and keeps the failure. Only the newest load may change the state, and a result is stored only
// while the user it was read for is still signed in. A change of the signed-in user empties the
// state, makes the running load stale, ends the loading state and loads again at once.
class PageDataViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Follows the announcements of `shownKinds` at once.
    PageDataViewModel(CurrentUserSource& currentUser, DataChanges& changes, DataKinds shownKinds,
                      QObject* parent = nullptr);

    // Never fails: a failure is kept as `error`. Does nothing signed out.
    [[nodiscard]] QCoro::Task<> load();
    // The same for QML (a retry button), without waiting.
    Q_INVOKABLE void reload();
    // Stops following the announcements and the current user.
    void dispose();

protected:
    // One load, handed to `fetch`.
    class PageLoad {
    public:
        PageLoad(PageDataViewModel& owner, int generation, QString userId)
            : owner_(&owner), generation_(generation), userId_(std::move(userId)) {}

        // The view model still exists and no newer load or change of user has started since.
        bool isNewest() const { return owner_ && owner_->generation_ == generation_; }
        // Newest, and the user it reads for is still signed in: its result may be stored.
        bool mayStore() const { return isNewest() && owner_->currentUserId() == userId_; }

    private:
        QPointer<PageDataViewModel> owner_;
        int generation_;
        QString userId_;
    };

    // Reads the page's data and stores it only if `load.mayStore()` after its waits. After a wait it
    // calls a repository only while `load.isNewest()`: the view model may be gone by then, and the
    // repositories with the app that owns them.
    [[nodiscard]] virtual QCoro::Task<> fetch(PageLoad load) = 0;
    // Empties the page's data, without emitting `changed`.
    virtual void resetState() = 0;
    QCoro::Task<> reloadAfterMutation() override { return reloadsSettled(); }
    // Waits until no reload that an announcement asked for runs or waits.
    [[nodiscard]] QCoro::Task<> reloadsSettled() const { return reloads_.settled(); }

    std::optional<QString> currentUserId() const;

private:
    void handleCurrentUserChanged();

    CurrentUserSource& currentUser_;
    QMetaObject::Connection currentUserConnection_;
    ChangeReloads reloads_;
    int generation_ = 0;
};
