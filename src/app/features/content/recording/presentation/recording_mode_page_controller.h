#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"
#include "features/content/recording/model/recording_failure.h"
#include "features/content/recording/model/teleprompter_preferences.h"
#include "features/content/recording/presentation/teleprompter_controller.h"
#include "features/content/recording/provider/recording_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class RecordingPreferencesViewModel;

// What the recording page does besides its layout, for one visit of the route: it owns the visit's
// view model and keeps the page's working copy of the teleprompter preferences (taken from the view
// model once per user; the page's own changes stay), runs the teleprompter over the camera with
// the recording (started while recording, paused when ready, failed or in review), forwards the
// application's lifecycle, and guards the way out: during a countdown, a recording, its stop or a
// review the page asks first and drops the session only when the user agrees. Leaving emits
// `closeRequested`; the route closes without a result.
// States: loading while the item, the permissions or the camera are prepared; failure when the
// view model failed or this platform has no built-in capture (`unsupported`, shown with its own
// notice and no retry); content for the camera and the review (`reviewing`). A refresh (the failure
// view's retry) is the view model's retry, with no sync pass.
class RecordingModePageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the recording page's controller with its route.")
    Q_PROPERTY(RecordingViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)
    Q_PROPERTY(bool unsupported READ unsupported NOTIFY changed)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY changed)
    Q_PROPERTY(bool countingDown READ countingDown NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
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
    Q_PROPERTY(double fontSizeStep READ fontSizeStep CONSTANT)
    Q_PROPERTY(double speedStep READ speedStep CONSTANT)

public:
    RecordingModePageController(std::unique_ptr<RecordingViewModel> viewModel,
                                RecordingPreferencesViewModel& preferences, QObject* parent = nullptr);

    // Steps of the quick adjustments.
    static constexpr double fontSizeStep() { return 2; }
    static constexpr double speedStep() { return 2; }

    RecordingViewModel* viewModel() const { return viewModel_.get(); }
    ConfirmationHost* confirmation() { return &confirmation_; }
    const std::optional<TeleprompterPreferences>& workingPreferences() const { return working_; }
    TeleprompterController* teleprompter() { return &teleprompter_; }
    bool teleprompterRunning() const { return teleprompterRunning_; }
    bool showDisplaySettings() const { return showDisplaySettings_; }
    bool unsupported() const { return isIn(RecordingViewState::unsupported); }
    bool reviewing() const { return isIn(RecordingViewState::review); }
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
    Q_INVOKABLE void openSystemSettings();
    Q_INVOKABLE void handleLifecycleState(int state);
    // Stores the working copy as the user's defaults (the action "saveAsDefault"); the outcome
    // carries the notice either way.
    Q_INVOKABLE void saveAsDefault();
    // Leaves at once, or first asks through `confirmation` while that is needed, and then leaves
    // only when the user chose to discard.
    Q_INVOKABLE void requestExit();

signals:
    void closeRequested();

protected:
    State currentState() const override;
    QCoro::Task<> reloadLocal() override;

private:
    TeleprompterPreferences preferencesOrDefaults() const { return working_.value_or(TeleprompterPreferences{}); }
    bool isIn(RecordingViewState state) const { return viewModel_->state() == state; }
    void followViewModel();
    void syncTeleprompter(RecordingViewState state);
    void edit(const TeleprompterPreferences::Changes& changes);
    [[nodiscard]] QCoro::Task<> storeDefaults(TeleprompterPreferences preferences);
    [[nodiscard]] QCoro::Task<> askThenLeave();

    std::unique_ptr<RecordingViewModel> viewModel_;
    RecordingPreferencesViewModel& preferencesViewModel_;
    ConfirmationHost confirmation_;
    TeleprompterController teleprompter_;
    std::optional<TeleprompterPreferences> working_;
    std::optional<QString> adoptedUserId_;
    std::optional<RecordingViewState> lastSyncedState_;
    bool teleprompterRunning_ = false;
    bool showDisplaySettings_ = false;
};
