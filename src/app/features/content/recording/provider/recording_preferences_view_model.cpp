/*
 * Keeps one user's values in step with the session. `handleSessionChanged` reacts to the session's
 * signal, `refresh` reads and `save` writes through the repository; both can be overtaken while
 * they wait, so they check afterwards whether the object still exists and whether the result still
 * fits. `loadGeneration_` numbers the loads, and `requestedUserId_` remembers for whom a session
 * change last started one.
 */
#include "features/content/recording/provider/recording_preferences_view_model.h"

#include "core/utils/detached_task.h"
#include "features/auth/provider/user_session.h"
#include "features/content/recording/repository/teleprompter_preferences_repository.h"

#include <QPointer>

RecordingPreferencesViewModel::RecordingPreferencesViewModel(UserSession& session,
                                                             TeleprompterPreferencesRepository& repository,
                                                             QObject* parent)
    : QObject(parent), session_(session), repository_(repository)
{
    sessionConnection_ =
        connect(&session_, &UserSession::changed, this, &RecordingPreferencesViewModel::handleSessionChanged);
    // A user who signed in earlier causes no signal, so the first look is taken here.
    handleSessionChanged();
}

void RecordingPreferencesViewModel::dispose()
{
    disconnect(sessionConnection_);
}

void RecordingPreferencesViewModel::handleSessionChanged()
{
    const std::optional<QString> userId = session_.currentUserId();
    if (!userId) {
        // A load still under way now finds a newer number and leaves without storing anything or
        // touching `isLoading_`.
        ++loadGeneration_;
        requestedUserId_.reset();
        preferences_.reset();
        isLoading_ = false;
        isSaving_ = false;
        emit changed();
        return;
    }
    // A signal for the same user must not drop the values and load them again.
    if (userId == requestedUserId_) {
        return;
    }
    requestedUserId_ = userId;
    // No signal is needed here: `refresh` emits `changed` before its first wait.
    preferences_.reset();
    startDetached(refresh());
}

void RecordingPreferencesViewModel::startRefresh()
{
    startDetached(refresh());
}

QCoro::Task<> RecordingPreferencesViewModel::refresh()
{
    const std::optional<QString> userId = session_.currentUserId();
    if (!userId) {
        co_return;
    }
    // If load 3 starts while load 2 waits, load 2 finds 3 here on its return and leaves, and
    // `isLoading_` stays true until load 3 ends.
    const int generation = ++loadGeneration_;
    isLoading_ = true;
    emit changed();
    QPointer<RecordingPreferencesViewModel> self(this);
    std::optional<TeleprompterPreferences> loaded;
    try {
        loaded = co_await repository_.getCurrentPreferences();
    } catch (...) {
        // A failed load keeps the values shown before; the section offers a retry when there are none.
    }
    if (!self || generation != loadGeneration_) {
        co_return;
    }
    if (loaded && session_.currentUserId() == userId) {
        preferences_ = std::move(loaded);
    }
    isLoading_ = false;
    emit changed();
}

QCoro::Task<bool> RecordingPreferencesViewModel::save(TeleprompterPreferences preferences)
{
    if (isSaving_ || !session_.currentUserId()) {
        co_return false;
    }
    isSaving_ = true;
    emit changed();
    QPointer<RecordingPreferencesViewModel> self(this);
    std::optional<TeleprompterPreferences> stored;
    try {
        stored = co_await repository_.updatePreferences(std::move(preferences));
    } catch (...) {
        // Reported to the caller as false; its page shows its own notice.
    }
    // The write may have succeeded although this object is gone, so the caller still gets the real
    // outcome.
    if (!self) {
        co_return stored.has_value();
    }
    // The user id of the stored values decides. After a change of user the save still returns
    // true, but its values are not shown to the new user.
    if (stored && session_.currentUserId() == stored->userId) {
        preferences_ = stored;
    }
    isSaving_ = false;
    emit changed();
    co_return stored.has_value();
}
