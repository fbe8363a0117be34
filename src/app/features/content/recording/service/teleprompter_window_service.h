#pragma once

#include "core/utils/errors.h"
#include "features/content/recording/model/recording_session_input.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ChannelMessenger;

// The failure of opening the floating teleprompter, with a sentence meant for the user.
class TeleprompterWindowException : public MessageError {
public:
    using MessageError::MessageError;
};

// The main window's side of the floating teleprompter: opening the panel with a session, closing
// it, switching its click-through, and the panel's state as the pages see it.
class TeleprompterWindowService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The teleprompter window service comes from the wiring.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool clickThrough READ clickThrough NOTIFY changed)
    Q_PROPERTY(bool isSupported READ isSupported CONSTANT)

public:
    static inline const QString unsupportedMessage = QStringLiteral("当前平台尚未支持悬浮提词器。");

    using QObject::QObject;

    virtual bool isOpen() const = 0;
    virtual bool clickThrough() const = 0;
    // Whether a floating window can be shown at all; pages without it use the recording route.
    virtual bool isSupported() const = 0;

    // Shows the panel with `input`; a failure is a TeleprompterWindowException for the user.
    [[nodiscard]] virtual QCoro::Task<> open(RecordingSessionInput input) = 0;
    [[nodiscard]] virtual QCoro::Task<> close() = 0;
    [[nodiscard]] virtual QCoro::Task<> setClickThrough(bool enabled) = 0;
    // Stops listening to the host.
    virtual void dispose() {}

signals:
    void changed();
};

// Where there is no panel to show: opening fails with `unsupportedMessage` without sending
// anything, closing and switching do nothing, and the panel is never open.
class UnsupportedTeleprompterWindowService final : public TeleprompterWindowService {
    Q_OBJECT

public:
    using TeleprompterWindowService::TeleprompterWindowService;

    bool isOpen() const override { return false; }
    bool clickThrough() const override { return false; }
    bool isSupported() const override { return false; }
    QCoro::Task<> open(RecordingSessionInput input) override;
    QCoro::Task<> close() override;
    QCoro::Task<> setClickThrough(bool enabled) override;
};

// The unsupported service when the process runs under the test runner (CORVADI_TEST_RUNNER is
// set), so tests never open a panel; otherwise the service over the host's channel on `messenger`.
std::unique_ptr<TeleprompterWindowService> createDefaultTeleprompterWindowService(ChannelMessenger& messenger);
