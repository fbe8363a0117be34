#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <stdexcept>

namespace RecordingViewStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(RecordingViewState)

// Where the recording route stands; see RecordingViewModel for the transitions.
enum class RecordingViewState {
    loading,
    requestingPermissions,
    initializing,
    ready,
    countdown,
    recording,
    stopping,
    review,
    failed,
    unsupported,
};
Q_ENUM_NS(RecordingViewState)

} // namespace RecordingViewStates

using RecordingViewStates::RecordingViewState;

enum class RecordingErrorCode {
    unsupportedPlatform,
    cameraPermissionDenied,
    microphonePermissionDenied,
    permissionRestricted,
    cameraInitializationFailed,
    recordingInterrupted,
};

// A failure of the recording mode, with the Chinese sentence the page shows.
class RecordingException : public std::runtime_error {
public:
    RecordingException(RecordingErrorCode code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(code), message_(message)
    {
    }

    RecordingErrorCode code() const { return code_; }
    const QString& message() const { return message_; }

    // The three fixed failures.
    static RecordingException unsupported();
    static RecordingException initializationFailed();
    static RecordingException interrupted();

private:
    RecordingErrorCode code_;
    QString message_;
};

enum class RecordingPermissionState { granted, denied, permanentlyDenied, restricted };

struct CapturePermissionResult {
    RecordingPermissionState camera = RecordingPermissionState::denied;
    RecordingPermissionState microphone = RecordingPermissionState::denied;

    bool allGranted() const
    {
        return camera == RecordingPermissionState::granted && microphone == RecordingPermissionState::granted;
    }
    // A permission the user can only give in the system settings.
    bool needsSystemSettings() const;
};

// Why capture may not start, for a result in which not both are granted: the camera's refusal
// comes first, a permanent or restricted one before a plain denial.
RecordingException capturePermissionException(const CapturePermissionResult& result);
