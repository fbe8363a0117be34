#pragma once

#include "core/view_model/view_model.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class CurrentUserSource;

// A view model of one page's data (a detail route's), created with the page and disposed with it.
// It loads when asked, not by itself, and does not follow the sync engine. A load keeps the
// previous state until it ends; a failed load empties the state and keeps the failure. Only the
// newest load may change the state, and a result is stored only while the user it was read for is
// still signed in. A change of the signed-in user empties the state, makes the running load stale,
// ends the loading state and loads again. After each mutation of the base it loads again.
class PageDataViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    PageDataViewModel(CurrentUserSource& currentUser, QObject* parent = nullptr);

    // Never fails: a failure is kept as `error`. Does nothing signed out.
    [[nodiscard]] QCoro::Task<> load();
    // The same for QML (a retry button), without waiting.
    Q_INVOKABLE void reload();
    // Stops following the current user.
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
    QCoro::Task<> reloadAfterMutation() override { return load(); }

    std::optional<QString> currentUserId() const;

private:
    void handleCurrentUserChanged();

    CurrentUserSource& currentUser_;
    QMetaObject::Connection currentUserConnection_;
    int generation_ = 0;
};
