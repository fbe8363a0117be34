/*
 * Turns the plug-in's loosely typed answers into permission states and booleans. Each capture
 * permission goes through request, which sends its name and maps the reply with stateOf; channel
 * failures are not caught here and reach whoever awaits the task.
 */
#include "features/content/recording/service/recording_permission_service.h"

#include "core/utils/strict_variant.h"

namespace {

RecordingPermissionState stateOf(const QVariant& status)
{
    // A reply that is not a string matches none of the names below and so ends as denied, which
    // keeps an unknown answer from counting as a grant.
    const QString name = strict_variant::string(status).value_or(QString());
    if (name == QLatin1String("granted") || name == QLatin1String("limited")) {
        return RecordingPermissionState::granted;
    }
    if (name == QLatin1String("permanentlyDenied")) {
        return RecordingPermissionState::permanentlyDenied;
    }
    if (name == QLatin1String("restricted")) {
        return RecordingPermissionState::restricted;
    }
    return RecordingPermissionState::denied;
}

} // namespace

PermissionHandlerRecordingPermissionService::PermissionHandlerRecordingPermissionService(MethodChannel channel)
    : channel_(std::move(channel))
{
}

QCoro::Task<RecordingPermissionState> PermissionHandlerRecordingPermissionService::request(MethodChannel channel,
                                                                                          QString permission)
{
    // Named: GCC 12 mishandles a braced temporary inside a co_await expression.
    QVariantMap arguments{{QStringLiteral("permission"), permission}};
    const QVariant status = co_await channel.invokeMethod(QStringLiteral("request"), std::move(arguments));
    co_return stateOf(status);
}

QCoro::Task<CapturePermissionResult> PermissionHandlerRecordingPermissionService::requestCapturePermissions()
{
    // The frame keeps its own channel: the service may go while the first answer is awaited.
    const MethodChannel channel = channel_;
    CapturePermissionResult result;
    // The two requests run one after the other: the microphone is not asked for until the camera
    // is answered, and a failed camera request ends the coroutine before it.
    result.camera = co_await request(channel, QStringLiteral("camera"));
    result.microphone = co_await request(channel, QStringLiteral("microphone"));
    co_return result;
}

QCoro::Task<bool> PermissionHandlerRecordingPermissionService::openSystemSettings()
{
    const QVariant opened = co_await channel_.invokeMethod(QStringLiteral("openSettings"));
    // A reply that is not a boolean counts as settings not opened.
    co_return strict_variant::boolean(opened).value_or(false);
}
