#pragma once

#include "features/content/model/content_item.h"
#include "features/content/recording/model/recording_failure.h"
#include "features/content/recording/model/teleprompter_preferences.h"
#include "features/content/recording/service/recording_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class ContentRepository;
class RecordingPermissionService;
class TeleprompterPreferencesRepository;
class Timer;

// One visit of the recording route: loads the content item and the user's teleprompter defaults,
// asks for capture permissions, prepares the capture backend, counts down, records with an
// elapsed-time clock and reacts to the application leaving the foreground. Every failure ends in
// `failed` (or `unsupported` for a platform without built-in capture) with a RecordingException
// for the page; anything that is not one shows as the generic initialisation failure. After a
// successful load it ends in `unsupported`: there is no capture backend on the desktop. Actions
// outside the state they belong to do nothing. Nothing is rethrown and nothing is notified after
// `dispose`. The countdown and elapsed timers tick once a second on the given clock.
class RecordingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The recording route makes its view model.")
    Q_PROPERTY(RecordingViewStates::RecordingViewState state READ state NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings NOTIFY changed)
    Q_PROPERTY(int countdownRemaining READ countdownRemaining NOTIFY changed)
    Q_PROPERTY(QString script READ script NOTIFY changed)

public:
    static inline const QString missingContentMessage = QStringLiteral("Content does not exist.");
    static inline const QString missingScriptMessage = QStringLiteral("当前内容还没有口播稿，请先填写口播稿。");

    RecordingViewModel(QString contentId, ContentRepository& contents, TeleprompterPreferencesRepository& preferences,
                       std::unique_ptr<RecordingService> service, RecordingPermissionService& permissions,
                       Clock& clock, QObject* parent = nullptr);
    ~RecordingViewModel() override;

    RecordingViewState state() const { return state_; }
    const std::optional<RecordingException>& error() const { return error_; }
    QString errorMessage() const { return error_ ? error_->message() : QString(); }
    bool canOpenSettings() const { return canOpenSettings_; }
    int countdownRemaining() const { return countdownRemaining_; }
    std::chrono::seconds elapsed() const { return elapsed_; }
    const std::optional<ContentItem>& content() const { return content_; }
    QString script() const { return content_ ? content_->script.value_or(QString()) : QString(); }
    const std::optional<TeleprompterPreferences>& preferences() const { return preferences_; }
    bool reinitializesOnResume() const { return reinitializeOnResume_; }

    [[nodiscard]] QCoro::Task<> load();
    // Loads again when the item or the preferences are missing, else asks for permissions again.
    [[nodiscard]] QCoro::Task<> retry();
    // Only in `ready`: records at once for 0 seconds, else counts the seconds down first.
    void startCountdown(int seconds);
    // Only in `countdown`.
    void cancelCountdown();
    // Only while recording.
    [[nodiscard]] QCoro::Task<> stopRecording();
    // Stops the timers and drops a recording in progress; the state stays.
    [[nodiscard]] QCoro::Task<> discardSession();
    // Leaving the foreground (inactive, hidden, suspended) during a countdown prepares the camera
    // again on return; during a recording it interrupts it. Coming back prepares the camera when
    // that is due.
    [[nodiscard]] QCoro::Task<> handleLifecycleState(Qt::ApplicationState state);
    [[nodiscard]] QCoro::Task<bool> openSystemSettings();
    // Stops the timers and the backend's events and releases the backend.
    void dispose();

signals:
    void changed();

private:
    [[nodiscard]] QCoro::Task<> requestPermissionsAndInitialize();
    [[nodiscard]] QCoro::Task<> initializeCamera();
    [[nodiscard]] QCoro::Task<> startRecordingNow();
    void countDownOneSecond();
    void cancelTimers();
    void fail(std::exception_ptr failure);
    void notify();

    QString contentId_;
    ContentRepository& contents_;
    TeleprompterPreferencesRepository& preferenceStore_;
    std::unique_ptr<RecordingService> service_;
    RecordingPermissionService& permissions_;
    Clock& clock_;
    std::unique_ptr<Timer> countdownTimer_;
    std::unique_ptr<Timer> elapsedTimer_;
    std::optional<ContentItem> content_;
    std::optional<TeleprompterPreferences> preferences_;
    RecordingViewState state_ = RecordingViewState::loading;
    std::optional<RecordingException> error_;
    int countdownRemaining_ = 0;
    std::chrono::seconds elapsed_{0};
    std::optional<Instant> recordingStartedAt_;
    bool canOpenSettings_ = false;
    bool reinitializeOnResume_ = false;
    bool isDisposed_ = false;
};
