#pragma once

#include "features/content/recording/model/recording_failure.h"
#include "features/content/recording/model/teleprompter_preferences.h"
#include "features/content/recording/provider/recording_view_model.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/presentation/teleprompter_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the recording page does besides its layout: it keeps the page's working copy of the
// teleprompter preferences (taken from the view model once per user; the page's own changes stay),
// runs the teleprompter over the camera with the recording (started while recording, paused when
// ready, failed or in review), forwards the application's lifecycle, and guards the way out:
// during a countdown, a recording, its stop or a review the page asks first and drops the session
// only when the user agrees. Leaving emits `closeRequested`; the route closes without a result.
class RecordingModePageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool countingDown READ countingDown NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    Q_PROPERTY(RecordingViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY changed)
    Q_PROPERTY(RecordingPreferencesViewModel* preferencesViewModel READ preferencesViewModel WRITE
                   setPreferencesViewModel NOTIFY changed)
    Q_PROPERTY(TeleprompterPreferences preferences READ preferencesOrDefaults NOTIFY changed)
    Q_PROPERTY(TeleprompterController* teleprompter READ teleprompter CONSTANT)
    Q_PROPERTY(bool teleprompterRunning READ teleprompterRunning NOTIFY changed)
    Q_PROPERTY(bool showDisplaySettings READ showDisplaySettings NOTIFY changed)
    Q_PROPERTY(bool mustConfirmExit READ mustConfirmExit NOTIFY changed)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY changed)
    Q_PROPERTY(QString scrollSpeedText READ scrollSpeedText NOTIFY changed)

public:
    // What the page shows for the view model's state (QML reads enumerators only when they are
    // capitalised).
    enum class Body { Loading, Unsupported, Failure, Review, Camera };
    Q_ENUM(Body)

    // Steps of the quick adjustments.
    static constexpr double fontSizeStep = 2;
    static constexpr double speedStep = 2;

    explicit RecordingModePageController(QObject* parent = nullptr);

    RecordingViewModel* viewModel() const { return viewModel_; }
    void setViewModel(RecordingViewModel* viewModel);
    RecordingPreferencesViewModel* preferencesViewModel() const { return preferencesViewModel_; }
    void setPreferencesViewModel(RecordingPreferencesViewModel* viewModel);
    const std::optional<TeleprompterPreferences>& workingPreferences() const { return working_; }
    TeleprompterController* teleprompter() { return &teleprompter_; }
    bool teleprompterRunning() const { return teleprompterRunning_; }
    bool showDisplaySettings() const { return showDisplaySettings_; }
    Body body() const;
    bool countingDown() const { return isIn(RecordingViewState::countdown); }
    bool recording() const { return isIn(RecordingViewState::recording); }
    bool stopping() const { return isIn(RecordingViewState::stopping); }
    // Leaving now needs the user's consent.
    bool mustConfirmExit() const;
    QString loadingText() const;
    QString failureText() const;
    // The elapsed time and the camera's direction.
    QString statusText() const;
    QString fontSizeText() const;
    QString scrollSpeedText() const;

    // Minutes within the hour and seconds, two digits each: 1:02:03 gives "02:03".
    static QString formatDuration(std::chrono::seconds duration);

    Q_INVOKABLE void changeFontSize(double step);
    Q_INVOKABLE void changeSpeed(double step);
    Q_INVOKABLE void setVerticalPosition(double value) { edit({.verticalPosition = value}); }
    Q_INVOKABLE void setTextWidth(double value) { edit({.textWidth = value}); }
    Q_INVOKABLE void setOverlayOpacity(double value) { edit({.overlayOpacity = value}); }
    Q_INVOKABLE void toggleDisplaySettings();
    Q_INVOKABLE void toggleTeleprompter() { teleprompter_.toggle(); }
    Q_INVOKABLE void resetTeleprompter() { teleprompter_.reset(); }
    // Records after the working countdown, or stops the recording; nothing while stopping.
    Q_INVOKABLE void pressMainControl();
    Q_INVOKABLE void cancelCountdown();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openSystemSettings();
    Q_INVOKABLE void handleLifecycleState(int state);
    // Stores the working copy as the user's defaults; the outcome shows as a notice.
    Q_INVOKABLE void saveAsDefault();
    // Leaves at once, or asks first (`exitConfirmationRequested`) while that is needed.
    Q_INVOKABLE void requestExit();
    // The user's answer to the question: true drops the session and leaves.
    Q_INVOKABLE void confirmExit(bool discard);

signals:
    void changed();
    void exitConfirmationRequested();
    void closeRequested();

private:
    TeleprompterPreferences preferencesOrDefaults() const { return working_.value_or(TeleprompterPreferences{}); }
    bool isIn(RecordingViewState state) const { return viewModel_ && viewModel_->state() == state; }
    void followViewModel();
    void syncTeleprompter(RecordingViewState state);
    void edit(const TeleprompterPreferences::Changes& changes);
    [[nodiscard]] QCoro::Task<> discardAndLeave();

    QPointer<RecordingViewModel> viewModel_;
    QPointer<RecordingPreferencesViewModel> preferencesViewModel_;
    QMetaObject::Connection viewModelConnection_;
    TeleprompterController teleprompter_;
    std::optional<TeleprompterPreferences> working_;
    std::optional<QString> adoptedUserId_;
    std::optional<RecordingViewState> lastSyncedState_;
    bool teleprompterRunning_ = false;
    bool showDisplaySettings_ = false;
};
