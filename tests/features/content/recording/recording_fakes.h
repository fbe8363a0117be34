#pragma once

#include "features/content/recording/repository/teleprompter_preferences_repository.h"
#include "features/content/recording/service/recording_permission_service.h"
#include "features/content/recording/service/recording_service.h"
#include "features/planning/scripted_answers.h"

#include <QStringList>

// Preferences answered as scripted; saves log the values they were given.
class FakeTeleprompterPreferencesRepository final : public TeleprompterPreferencesRepository {
public:
    QCoro::Task<TeleprompterPreferences> getCurrentPreferences() override { return current.answer(); }
    QCoro::Task<TeleprompterPreferences> updatePreferences(TeleprompterPreferences preferences) override
    {
        updates << preferences;
        return stored.answer();
    }

    ScriptedAnswers<TeleprompterPreferences> current;
    ScriptedAnswers<TeleprompterPreferences> stored;
    QList<TeleprompterPreferences> updates;
};

// A capture backend that can record: every operation is logged and answers at once, unless the
// test made it fail (`failing` names the operation) or holds it.
class FakeRecordingService final : public RecordingService {
    Q_OBJECT

public:
    QCoro::Task<> initialize() override { return run(QStringLiteral("initialize")); }
    QCoro::Task<> startRecording() override { return run(QStringLiteral("startRecording")); }
    QCoro::Task<RecordingResult> stopRecording() override;
    QCoro::Task<> abortRecording() override { return run(QStringLiteral("abortRecording")); }
    QCoro::Task<> suspendCamera() override { return run(QStringLiteral("suspendCamera")); }
    QCoro::Task<> release() override { return run(QStringLiteral("release")); }

    void reportEvent() { emit serviceEvent(); }

    QStringList log;
    QString failing;
    std::optional<RecordingException> failure;

private:
    QCoro::Task<> run(QString operation);
};

// Permissions answered as the test sets them; a request can also fail outright.
class FakeRecordingPermissionService final : public RecordingPermissionService {
public:
    QCoro::Task<CapturePermissionResult> requestCapturePermissions() override;
    QCoro::Task<bool> openSystemSettings() override
    {
        ++settingsOpened;
        co_return true;
    }

    CapturePermissionResult result{RecordingPermissionState::granted, RecordingPermissionState::granted};
    bool failRequests = false;
    int requests = 0;
    int settingsOpened = 0;
};
