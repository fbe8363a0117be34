#pragma once

#include "features/content/recording/model/teleprompter_preferences.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class TeleprompterPreferencesRepository;
class UserSession;

// The signed-in user's teleprompter defaults for the whole main window: the settings section edits
// them and the recording page stores its working values through `save`. It follows the session:
// signing out forgets the values, another user's sign-in forgets them and loads that user's.
// Loads are not serialised: only the newest may store its result or end the loading state, and a
// result is kept only while the user it was read for is still signed in. A failed load keeps the
// values it had and is not reported. One save at a time: a second `save` while one runs returns
// false at once. It never throws.
class RecordingPreferencesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The recording preferences come from the wiring.")
    Q_PROPERTY(bool hasPreferences READ hasPreferences NOTIFY changed)
    Q_PROPERTY(TeleprompterPreferences preferences READ preferencesOrDefaults NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)

public:
    RecordingPreferencesViewModel(UserSession& session, TeleprompterPreferencesRepository& repository,
                                  QObject* parent = nullptr);

    const std::optional<TeleprompterPreferences>& preferences() const { return preferences_; }
    bool hasPreferences() const { return preferences_.has_value(); }
    bool isLoading() const { return isLoading_; }
    bool isSaving() const { return isSaving_; }

    // Reloads the current user's values; returns at once signed out.
    [[nodiscard]] QCoro::Task<> refresh();
    Q_INVOKABLE void startRefresh();
    // True when the values were stored (they are adopted while their user is still signed in).
    [[nodiscard]] QCoro::Task<bool> save(TeleprompterPreferences preferences);
    // Stops following the session.
    void dispose();

signals:
    void changed();

private:
    TeleprompterPreferences preferencesOrDefaults() const { return preferences_.value_or(TeleprompterPreferences{}); }
    void handleSessionChanged();

    UserSession& session_;
    TeleprompterPreferencesRepository& repository_;
    QMetaObject::Connection sessionConnection_;
    std::optional<TeleprompterPreferences> preferences_;
    bool isLoading_ = false;
    bool isSaving_ = false;
    std::optional<QString> requestedUserId_;
    int loadGeneration_ = 0;
};
