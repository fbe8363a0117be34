/*
 * Supplies a capture backend whose capture operations fail by design.
 */
#include "features/content/recording/service/recording_service.h"

#include "features/content/recording/model/recording_failure.h"

QCoro::Task<> UnsupportedRecordingService::initialize()
{
    throw RecordingException::unsupported();
    // Never reached, but it makes the function a coroutine, so the exception is held in the task
    // and surfaces when awaited, not at the call.
    co_return;
}

QCoro::Task<> UnsupportedRecordingService::startRecording()
{
    throw RecordingException::unsupported();
    co_return;
}

QCoro::Task<RecordingResult> UnsupportedRecordingService::stopRecording()
{
    throw RecordingException::unsupported();
    co_return {};
}

std::unique_ptr<RecordingService> DefaultRecordingServiceFactory::create() const
{
    return std::make_unique<UnsupportedRecordingService>();
}
