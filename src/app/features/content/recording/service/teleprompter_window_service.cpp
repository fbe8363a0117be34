/*
 * Picks the teleprompter service for the process and gives the unsupported variant its bodies,
 * which touch neither a window nor the messenger.
 */
#include "features/content/recording/service/teleprompter_window_service.h"

#include "features/content/recording/service/host_teleprompter_window_service.h"

QCoro::Task<> UnsupportedTeleprompterWindowService::open(RecordingSessionInput)
{
    throw TeleprompterWindowException(unsupportedMessage);
    // Never reached, but it makes this function a coroutine, so the exception is kept in the task
    // and surfaces where the caller awaits it.
    co_return;
}

QCoro::Task<> UnsupportedTeleprompterWindowService::close()
{
    co_return;
}

QCoro::Task<> UnsupportedTeleprompterWindowService::setClickThrough(bool)
{
    co_return;
}

std::unique_ptr<TeleprompterWindowService> createDefaultTeleprompterWindowService(ChannelMessenger& messenger)
{
    if (qEnvironmentVariableIsSet("CORVADI_TEST_RUNNER")) {
        return std::make_unique<UnsupportedTeleprompterWindowService>();
    }
    return std::make_unique<HostTeleprompterWindowService>(
        MethodChannel(QStringLiteral("ostrel/teleprompter_window"), messenger));
}
