/*
 * Drives one recording page as a state machine kept in `state_`. `load` reads the content and the
 * preferences; once both are there, `retry` asks for permissions and initialises the camera, which
 * leads to ready. From there `startCountdown` and `startRecordingNow` lead to recording, and
 * `stopRecording` to stopping, while failures on this path go through `fail`. A coroutine that
 * uses members after a wait holds a QPointer, because the object may be destroyed in the meantime.
 */
#include "features/content/recording/provider/recording_view_model.h"

#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "features/content/recording/repository/teleprompter_preferences_repository.h"
#include "features/content/recording/service/recording_permission_service.h"
#include "features/content/repository/content_repository.h"

#include <QPointer>

namespace {

constexpr std::chrono::seconds tickInterval{1};

// A countdown counts as well, although nothing is being recorded yet, so leaving the application
// also cancels it.
bool isCapturing(RecordingViewState state)
{
    return state == RecordingViewState::countdown || state == RecordingViewState::recording
           || state == RecordingViewState::stopping;
}

// Ends the backend's life after its owner is gone: it lives until its release has finished.
QCoro::Task<> releaseService(std::unique_ptr<RecordingService> service)
{
    // The parameter is owned by the coroutine, so the service is destroyed only after this wait.
    co_await service->release();
}

} // namespace

RecordingViewModel::RecordingViewModel(QString contentId, ContentRepository& contents,
                                       TeleprompterPreferencesRepository& preferences,
                                       std::unique_ptr<RecordingService> service,
                                       RecordingPermissionService& permissions, Clock& clock, QObject* parent)
    : QObject(parent)
    , contentId_(std::move(contentId))
    , contents_(contents)
    , preferenceStore_(preferences)
    , service_(std::move(service))
    , permissions_(permissions)
    , clock_(clock)
{
    // Any event from the service freezes `elapsed_` at its last value; the kind of event is not
    // looked at and `state_` stays as it is.
    connect(service_.get(), &RecordingService::serviceEvent, this, [this] {
        if (elapsedTimer_) {
            elapsedTimer_->stop();
        }
    });
}

RecordingViewModel::~RecordingViewModel()
{
    if (!isDisposed_) {
        dispose();
    }
}

void RecordingViewModel::dispose()
{
    // Set first, so that `notify` stays silent from here on.
    isDisposed_ = true;
    cancelTimers();
    if (service_) {
        // Disconnected before the release begins, so events sent while the service closes no
        // longer arrive here. The move leaves `service_` null, which is why later operations test
        // `isDisposed_` or `service_` before they use it.
        disconnect(service_.get(), nullptr, this, nullptr);
        startDetached(releaseService(std::move(service_)));
    }
}

void RecordingViewModel::notify()
{
    if (!isDisposed_) {
        emit changed();
    }
}

// Rethrows the failure to learn its type, so the pointer must not be null. A RecordingException is
// kept as it is and anything else becomes `initializationFailed`. It does not notify; that is left
// to the caller.
void RecordingViewModel::fail(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RecordingException& error) {
        error_ = error;
    } catch (...) {
        error_ = RecordingException::initializationFailed();
    }
    state_ = error_->code() == RecordingErrorCode::unsupportedPlatform ? RecordingViewState::unsupported
                                                                       : RecordingViewState::failed;
}

void RecordingViewModel::cancelTimers()
{
    countdownTimer_.reset();
    elapsedTimer_.reset();
}

QCoro::Task<> RecordingViewModel::load()
{
    state_ = RecordingViewState::loading;
    error_.reset();
    canOpenSettings_ = false;
    notify();
    QPointer<RecordingViewModel> self(this);
    // Both reads start before either is awaited.
    auto itemRead = contents_.getById(contentId_);
    auto preferencesRead = preferenceStore_.getCurrentPreferences();
    std::optional<ContentItem> item;
    std::optional<TeleprompterPreferences> preferences;
    std::exception_ptr failure;
    try {
        item = co_await std::move(itemRead);
    } catch (...) {
        failure = std::current_exception();
    }
    // Has its own try block, so this read is awaited even when the first one failed. If both fail,
    // the first failure is the one kept.
    try {
        preferences = co_await std::move(preferencesRead);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    // One check after both waits is enough, since only local variables are used between them.
    if (!self) {
        co_return;
    }
    // The order matters: the second branch reads `item` and is reached only when there is one. A
    // script of blanks alone trims to nothing and counts as missing.
    if (!failure && !item) {
        failure = std::make_exception_ptr(StateError(missingContentMessage));
    } else if (!failure && item->script.value_or(QString()).trimmed().isEmpty()) {
        failure = std::make_exception_ptr(StateError(missingScriptMessage));
    }
    if (failure) {
        fail(failure);
    } else {
        content_ = std::move(item);
        preferences_ = std::move(preferences);
        state_ = RecordingViewState::unsupported;
    }
    notify();
}

QCoro::Task<> RecordingViewModel::retry()
{
    // Without both values there is nothing to record from, so the reads are repeated first.
    if (!content_ || !preferences_) {
        co_await load();
        co_return;
    }
    QPointer<RecordingViewModel> self(this);
    try {
        // What arrives in the catch below comes from the permission step; `initializeCamera` deals
        // with failures of the service itself.
        co_await requestPermissionsAndInitialize();
    } catch (...) {
        if (self) {
            fail(std::current_exception());
            notify();
        }
    }
}

QCoro::Task<> RecordingViewModel::requestPermissionsAndInitialize()
{
    state_ = RecordingViewState::requestingPermissions;
    error_.reset();
    canOpenSettings_ = false;
    notify();
    QPointer<RecordingViewModel> self(this);
    const CapturePermissionResult result = co_await permissions_.requestCapturePermissions();
    if (!self) {
        co_return;
    }
    if (result.allGranted()) {
        co_await initializeCamera();
        co_return;
    }
    // Set before the throw because `fail` does not touch it. The exception ends in the catch block
    // of `retry`, which notifies.
    canOpenSettings_ = result.needsSystemSettings();
    throw capturePermissionException(result);
}

QCoro::Task<> RecordingViewModel::initializeCamera()
{
    if (isDisposed_) {
        co_return;
    }
    state_ = RecordingViewState::initializing;
    error_.reset();
    notify();
    QPointer<RecordingViewModel> self(this);
    try {
        co_await service_->initialize();
        if (!self) {
            co_return;
        }
        state_ = RecordingViewState::ready;
        // Cleared only on success: after a failed attempt the flag keeps its value, so the next
        // activation can try again.
        reinitializeOnResume_ = false;
    } catch (...) {
        if (!self) {
            co_return;
        }
        fail(std::current_exception());
    }
    notify();
}

void RecordingViewModel::startCountdown(int seconds)
{
    if (state_ != RecordingViewState::ready) {
        return;
    }
    // Zero skips the countdown state and goes straight from ready to the recording.
    if (seconds == 0) {
        startDetached(startRecordingNow());
        return;
    }
    countdownRemaining_ = seconds;
    state_ = RecordingViewState::countdown;
    notify();
    countdownTimer_ = clock_.createTimer();
    connect(countdownTimer_.get(), &Timer::timeout, this, &RecordingViewModel::countDownOneSecond);
    countdownTimer_->start(tickInterval, false);
}

void RecordingViewModel::countDownOneSecond()
{
    // From 3 the ticks show 2 and then 1, and the third tick starts the recording, so the wait is
    // three full seconds.
    if (countdownRemaining_ < 2) {
        // Only stopped, not destroyed, because this code runs inside the timer's own signal.
        countdownTimer_->stop();
        countdownRemaining_ = 0;
        startDetached(startRecordingNow());
        return;
    }
    --countdownRemaining_;
    notify();
}

void RecordingViewModel::cancelCountdown()
{
    if (state_ != RecordingViewState::countdown) {
        return;
    }
    countdownTimer_.reset();
    countdownRemaining_ = 0;
    state_ = RecordingViewState::ready;
    notify();
}

QCoro::Task<> RecordingViewModel::startRecordingNow()
{
    // Countdown is accepted too, since the last tick leaves `state_` at that value.
    if (isDisposed_ || (state_ != RecordingViewState::ready && state_ != RecordingViewState::countdown)) {
        co_return;
    }
    QPointer<RecordingViewModel> self(this);
    try {
        co_await service_->startRecording();
        if (!self) {
            co_return;
        }
        // Taken after the service has started, so its start-up time is not counted.
        recordingStartedAt_ = clock_.now();
        elapsed_ = std::chrono::seconds(0);
        state_ = RecordingViewState::recording;
        elapsedTimer_ = clock_.createTimer();
        connect(elapsedTimer_.get(), &Timer::timeout, this, [this] {
            // Worked out from the start time and not by adding a second per tick, so late ticks do
            // not add up to an error. 3.9 s after the start gives 3.
            elapsed_ = std::chrono::floor<std::chrono::seconds>(clock_.now() - *recordingStartedAt_);
            notify();
        });
        elapsedTimer_->start(tickInterval, false);
    } catch (...) {
        if (!self) {
            co_return;
        }
        fail(std::current_exception());
    }
    notify();
}

QCoro::Task<> RecordingViewModel::stopRecording()
{
    if (isDisposed_ || state_ != RecordingViewState::recording || !recordingStartedAt_) {
        co_return;
    }
    // Changed before the wait, so a second call is turned away by the check above.
    state_ = RecordingViewState::stopping;
    elapsedTimer_.reset();
    notify();
    QPointer<RecordingViewModel> self(this);
    try {
        co_await service_->stopRecording();
    } catch (...) {
        if (self) {
            fail(std::current_exception());
            notify();
        }
    }
}

QCoro::Task<> RecordingViewModel::discardSession()
{
    // The timers go first, so no tick can start a recording while the abort is awaited. A failure
    // of the abort is passed on to the caller.
    cancelTimers();
    if (service_) {
        co_await service_->abortRecording();
    }
}

QCoro::Task<> RecordingViewModel::handleLifecycleState(Qt::ApplicationState state)
{
    if (isDisposed_) {
        co_return;
    }
    QPointer<RecordingViewModel> self(this);
    if (state != Qt::ApplicationActive && isCapturing(state_)) {
        cancelTimers();
        // Read before the waits, during which `state_` may change. Stopping counts as recording
        // here, so it is reported as interrupted too.
        const bool wasRecording = state_ != RecordingViewState::countdown;
        try {
            co_await service_->abortRecording();
            // The object may be gone after the abort, and `service_` with it, hence the check
            // between the two calls.
            if (self) {
                co_await service_->suspendCamera();
            }
        } catch (...) {
            if (self) {
                fail(std::current_exception());
                notify();
            }
            co_return;
        }
        if (!self) {
            co_return;
        }
        // After a mere countdown nothing is lost, so the camera is set up again when the
        // application becomes active. An interrupted recording becomes a failure and is not
        // resumed by itself.
        reinitializeOnResume_ = !wasRecording;
        if (wasRecording) {
            fail(std::make_exception_ptr(RecordingException::interrupted()));
        } else {
            state_ = RecordingViewState::initializing;
        }
        notify();
    } else if (state == Qt::ApplicationActive && reinitializeOnResume_) {
        co_await initializeCamera();
    }
}

QCoro::Task<bool> RecordingViewModel::openSystemSettings()
{
    // A failure to open the settings is reported like a refusal, as false, and leaves `state_` and
    // `error_` alone.
    try {
        co_return co_await permissions_.openSystemSettings();
    } catch (...) {
        co_return false;
    }
}
