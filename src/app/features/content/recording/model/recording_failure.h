#pragma once

#include "core/utils/errors.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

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
class RecordingException : public MessageError {
public:
    RecordingException(RecordingErrorCode code, const QString& message) : MessageError(message), code_(code) {}

    RecordingErrorCode code() const { return code_; }

    // The three fixed failures.
    static RecordingException unsupported();
    static RecordingException initializationFailed();
    static RecordingException interrupted();

private:
    RecordingErrorCode code_;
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
