#pragma once

#include "core/platform/method_channel.h"
#include "features/content/recording/model/recording_failure.h"

#include <QCoro/QCoroTask>

// Camera and microphone permissions for capture, and the way to the system settings.
class RecordingPermissionService {
public:
    virtual ~RecordingPermissionService() = default;

    [[nodiscard]] virtual QCoro::Task<CapturePermissionResult> requestCapturePermissions() = 0;
    // True when the platform opened this application's page of the system settings.
    [[nodiscard]] virtual QCoro::Task<bool> openSystemSettings() = 0;
};

// The platform's permission plug-in over its channel "ostrel/capture_permissions": "request" with
// {"permission": "camera" or "microphone"} answers a status name, asked for the camera first and
// then for the microphone; "openSettings" answers a boolean. Granted and limited count as granted,
// "permanentlyDenied" and "restricted" as themselves, anything else as denied. No desktop host
// registers the plug-in, so a request fails there with ChannelNotImplemented.
class PermissionHandlerRecordingPermissionService final : public RecordingPermissionService {
public:
    explicit PermissionHandlerRecordingPermissionService(MethodChannel channel);

    QCoro::Task<CapturePermissionResult> requestCapturePermissions() override;
    QCoro::Task<bool> openSystemSettings() override;

private:
    [[nodiscard]] static QCoro::Task<RecordingPermissionState> request(MethodChannel channel, QString permission);

    MethodChannel channel_;
};
