/*
 * Logs scripted operations and answers them at once, or throws when the test has named the
 * operation or set permission requests to fail.
 */
#include "recording_fakes.h"

QCoro::Task<RecordingResult> FakeRecordingService::stopRecording()
{
    co_await run(QStringLiteral("stopRecording"));
    co_return RecordingResult{QStringLiteral("/tmp/take.mov")};
}

QCoro::Task<> FakeRecordingService::run(QString operation)
{
    // Logged before the check, so a call that then throws is recorded too.
    log << operation;
    if (operation == failing) {
        if (failure) {
            throw *failure;
        }
        throw std::runtime_error("the camera is busy");
    }
    co_return;
}

QCoro::Task<CapturePermissionResult> FakeRecordingPermissionService::requestCapturePermissions()
{
    ++requests;
    if (failRequests) {
        throw std::runtime_error("no permission plug-in");
    }
    co_return result;
}
