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

// A long-lived view model of the signed-in user's data, which follows the current user and the
// announced changes of the kinds it shows. Signing out forgets the data at once and makes every
// load in flight stale; another user signing in forgets the data and loads that user's at once; a
// notification for the same user changes nothing. An announcement of a kind it shows, whether a
// repository's after a write (its own mutations included) or the sync engine's after a pass, asks
// for a reload; those reloads are coalesced (see ChangeReloads). Loads are not serialised
// otherwise: each raises the load generation, and only the newest may store its result, keep its
// failure or end the loading state; a result is stored only while the user it was read for is
// still signed in. It knows neither the session nor the repositories, only these interfaces.
class UserDataViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Follows the announcements of `shownKinds` at once; the subclass calls `followSession` once it
    // is ready to load.
    UserDataViewModel(CurrentUserSource& currentUser, DataChanges& changes, DataKinds shownKinds,
                      QObject* parent = nullptr);

    // Reloads the user's data; never fails (a failure is kept as `error`). Does nothing signed out.
    [[nodiscard]] QCoro::Task<> refresh() { return loadForCurrentUser(); }
    // The same for QML (a retry button), without waiting.
    Q_INVOKABLE void reload();
    // Stops following the announcements, then the current user.
    void dispose();

protected:
    // One load of the user's data, handed to `fetchForUser`.
    class UserLoad {
    public:
        UserLoad(UserDataViewModel& owner, int generation, QString userId)
            : owner_(&owner), generation_(generation), userId_(std::move(userId)) {}

        int generation() const { return generation_; }
        // The view model still exists and no newer load or sign-out has started since.
        bool isNewest() const { return owner_ && owner_->loadGeneration_ == generation_; }
        // Newest, and the user it reads for is still signed in: its result may be stored.
        bool mayStore() const { return isNewest() && owner_->currentUserId() == userId_; }

    private:
        QPointer<UserDataViewModel> owner_;
        int generation_;
        QString userId_;
    };

    // Reads the user's data and stores it only if `load.mayStore()` after each wait.
    [[nodiscard]] virtual QCoro::Task<> fetchForUser(UserLoad load) = 0;
    // Empties the data held for the previous user, without emitting `changed`.
    virtual void forgetUserData() = 0;

    // Runs the session handler once: loads when a user is signed in.
    void followSession();
    [[nodiscard]] QCoro::Task<> loadForCurrentUser();
    QCoro::Task<> reloadAfterMutation() override { return reloads_.settled(); }

    std::optional<QString> currentUserId() const;
    int loadGeneration() const { return loadGeneration_; }

private:
    void handleCurrentUserChanged();

    CurrentUserSource& currentUser_;
    QMetaObject::Connection currentUserConnection_;
    ChangeReloads reloads_;
    std::optional<QString> loadedUserId_;
    int loadGeneration_ = 0;
};
