/*
 * Builds the failures that the recording mode reports, pairing an error code with a fixed Chinese
 * sentence, and picks the one that explains a permission result. A single local predicate decides
 * which refusals are beyond a new prompt, and both the settings check and the choice of exception
 * rest on it.
 */
#include "features/content/recording/model/recording_failure.h"

namespace {

bool isPermanent(RecordingPermissionState state)
{
    return state == RecordingPermissionState::permanentlyDenied || state == RecordingPermissionState::restricted;
}

} // namespace

RecordingException RecordingException::unsupported()
{
    return {RecordingErrorCode::unsupportedPlatform, QStringLiteral("当前内置拍摄模式仅支持 iPhone。")};
}

RecordingException RecordingException::initializationFailed()
{
    return {RecordingErrorCode::cameraInitializationFailed, QStringLiteral("拍摄模式发生错误，请重试。")};
}

RecordingException RecordingException::interrupted()
{
    return {RecordingErrorCode::recordingInterrupted,
            QStringLiteral("录制已因应用进入后台或系统中断而停止，没有修改 Content 状态。")};
}

bool CapturePermissionResult::needsSystemSettings() const
{
    return isPermanent(camera) || isPermanent(microphone);
}

RecordingException capturePermissionException(const CapturePermissionResult& result)
{
    // With the camera granted the microphone alone decides. A result with both granted would also
    // end in the microphone denial below, so `allGranted` has to be ruled out first.
    if (result.camera == RecordingPermissionState::granted) {
        if (isPermanent(result.microphone)) {
            return {RecordingErrorCode::permissionRestricted,
                    QStringLiteral("麦克风权限不可用，请前往系统设置允许 Ostrel 使用麦克风。")};
        }
        return {RecordingErrorCode::microphonePermissionDenied, QStringLiteral("需要麦克风权限才能录制带声音的视频。")};
    }
    // One lasting refusal is enough, as in `needsSystemSettings`: camera denied with microphone
    // restricted gives `permissionRestricted` too.
    if (isPermanent(result.camera) || isPermanent(result.microphone)) {
        return {RecordingErrorCode::permissionRestricted,
                QStringLiteral("相机权限不可用，请前往系统设置允许 Ostrel 使用相机。")};
    }
    return {RecordingErrorCode::cameraPermissionDenied, QStringLiteral("需要相机权限才能预览和录制视频。")};
}
