/*
 * Loads the current user's settings and saves changes to them through the repository. A change of
 * user clears the old settings and starts refresh; the four update methods all go through mutate.
 * Both paths set their flag and signal before waiting, then check what may have changed meanwhile
 * before storing a result.
 */
#include "features/settings/provider/settings_view_model.h"

#include "core/utils/detached_task.h"
#include "core/view_model/current_user_source.h"
#include "features/settings/repository/settings_repository.h"

#include <QPointer>

SettingsViewModel::SettingsViewModel(CurrentUserSource& currentUser, SettingsRepository& repository, QObject* parent)
    : ThemeSettingsSource(parent), currentUser_(currentUser), repository_(repository)
{
    currentUserConnection_ = connect(&currentUser_, &CurrentUserSource::changed, this,
                                     &SettingsViewModel::handleCurrentUserChanged);
    handleCurrentUserChanged();
}

bool SettingsViewModel::canUpdate() const
{
    return currentUser_.currentUserId() && settings_;
}

ThemePreference SettingsViewModel::themePreference() const
{
    return settings_ ? settings_->themePreference : ThemePreference::system;
}

void SettingsViewModel::dispose()
{
    // Only the connection is cut; a load or save already running still finishes and signals.
    disconnect(currentUserConnection_);
}

void SettingsViewModel::handleCurrentUserChanged()
{
    const std::optional<QString> userId = currentUser_.currentUserId();
    if (!userId) {
        // Raising the generation makes a load still running discard its result after sign-out.
        ++loadGeneration_;
        loadedUserId_.reset();
        settings_.reset();
        error_ = nullptr;
        isLoading_ = false;
        isSaving_ = false;
        emit changed();
        return;
    }
    // The id is recorded when a load starts, so a repeated signal for the same user neither
    // restarts it nor clears the settings.
    if (userId == loadedUserId_) {
        return;
    }
    settings_.reset();
    loadedUserId_ = userId;
    startDetached(refresh());
}

QCoro::Task<> SettingsViewModel::refresh()
{
    const std::optional<QString> userId = currentUser_.currentUserId();
    if (!userId) {
        co_return;
    }
    const int generation = ++loadGeneration_;
    loadedUserId_ = userId;
    isLoading_ = true;
    error_ = nullptr;
    emit changed();
    QPointer<SettingsViewModel> self(this);
    std::optional<UserSettings> loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await repository_.getCurrentSettings();
    } catch (...) {
        failure = std::current_exception();
    }
    // If two loads take generations 1 and 2, the first finds 2 here and leaves without touching
    // isLoading_, which now belongs to the second. The pointer is tested first because the object
    // may be gone.
    if (!self || loadGeneration_ != generation) {
        co_return;
    }
    if (loaded && currentUser_.currentUserId() == userId) {
        settings_ = std::move(loaded);
    }
    error_ = failure;
    isLoading_ = false;
    emit changed();
}

QCoro::Task<> SettingsViewModel::updateThemeMode(ThemePreference preference)
{
    if (settings_ && settings_->themePreference != preference) {
        Change change = [this, preference] { return repository_.updateThemeMode(preference); };
        co_await mutate(std::move(change));
    }
}

QCoro::Task<> SettingsViewModel::updateWeekStartsOn(WeekStart weekStart)
{
    if (settings_ && settings_->weekStart != weekStart) {
        Change change = [this, weekStart] { return repository_.updateWeekStartsOn(weekStart); };
        co_await mutate(std::move(change));
    }
}

QCoro::Task<> SettingsViewModel::updateContentDefaults(ContentDefaults defaults)
{
    // The values are captured by copy, and mutate keeps the function in its own coroutine frame,
    // so they last through the wait.
    return mutate([this, defaults] { return repository_.updateContentDefaults(defaults); });
}

QCoro::Task<> SettingsViewModel::updateContentWritingInstructions(QString text)
{
    return mutate([this, text] { return repository_.updateContentWritingInstructions(text); });
}

QCoro::Task<> SettingsViewModel::mutate(Change change)
{
    if (!canUpdate() || isSaving_) {
        co_return;
    }
    const std::optional<QString> userId = currentUser_.currentUserId();
    isSaving_ = true;
    error_ = nullptr;
    emit changed();
    QPointer<SettingsViewModel> self(this);
    std::optional<UserSettings> saved;
    std::exception_ptr failure;
    try {
        saved = co_await change();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // A failed save leaves the previous settings in place, and a result for another user is not
    // adopted.
    if (saved && currentUser_.currentUserId() == userId) {
        settings_ = std::move(saved);
    }
    // Written only on failure, so an error that a refresh stored during the save is kept.
    if (failure) {
        error_ = failure;
    }
    isSaving_ = false;
    emit changed();
}
