#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

// A finished recording.
struct RecordingResult {
    QString filePath;
};

// A capture backend of the recording route. Every operation is asynchronous and fails with a
// RecordingException. `abortRecording` stops a recording in progress and drops what it recorded
// (nothing when none runs); `suspendCamera` gives the camera up until the next `initialize`;
// `release` is called once, when the route ends, and ends the events.
class RecordingService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual QCoro::Task<> initialize() = 0;
    [[nodiscard]] virtual QCoro::Task<> startRecording() = 0;
    [[nodiscard]] virtual QCoro::Task<RecordingResult> stopRecording() = 0;
    [[nodiscard]] virtual QCoro::Task<> abortRecording() = 0;
    [[nodiscard]] virtual QCoro::Task<> suspendCamera() = 0;
    [[nodiscard]] virtual QCoro::Task<> release() = 0;

signals:
    // The backend changed state by itself (the system ended the capture, a device went away).
    void serviceEvent();
};

// The only backend of this system: there is no built-in capture on the desktop, so the three
// capture operations fail with RecordingException::unsupported(); the others do nothing, and it
// never reports an event.
class UnsupportedRecordingService final : public RecordingService {
    Q_OBJECT

public:
    using RecordingService::RecordingService;

    QCoro::Task<> initialize() override;
    QCoro::Task<> startRecording() override;
    QCoro::Task<RecordingResult> stopRecording() override;
    QCoro::Task<> abortRecording() override { co_return; }
    QCoro::Task<> suspendCamera() override { co_return; }
    QCoro::Task<> release() override { co_return; }
};

// Makes the backend of one visit of the recording route.
class RecordingServiceFactory {
public:
    virtual ~RecordingServiceFactory() = default;
    virtual std::unique_ptr<RecordingService> create() const = 0;
};

// A new UnsupportedRecordingService for every visit.
class DefaultRecordingServiceFactory final : public RecordingServiceFactory {
public:
    std::unique_ptr<RecordingService> create() const override;
};
