#pragma once

#include "core/platform/method_channel.h"
#include "features/content/recording/service/teleprompter_window_service.h"

// The floating teleprompter over the host's "ostrel/teleprompter_window" channel. Its flags follow
// the host's "state" reports (only the boolean true counts as true; a report whose arguments are
// not a map changes nothing) and its own answered calls: an opened panel is open, a closed one is
// neither open nor click-through, a switched one takes the value sent. A host without a handler
// for the channel makes `open` fail with the unsupported message and `close` succeed quietly; an
// error reply to "open" surfaces the host's message. Any other failure reaches the caller
// unchanged and leaves the flags as they were.
class HostTeleprompterWindowService final : public TeleprompterWindowService {
    Q_OBJECT

public:
    static inline const QString openFailedMessage = QStringLiteral("悬浮提词器暂时无法打开。");

    // Answers the host's state reports on `channel` from now until `dispose`.
    explicit HostTeleprompterWindowService(MethodChannel channel, QObject* parent = nullptr);

    bool isOpen() const override { return isOpen_; }
    bool clickThrough() const override { return clickThrough_; }
    bool isSupported() const override { return true; }
    QCoro::Task<> open(RecordingSessionInput input) override;
    QCoro::Task<> close() override;
    QCoro::Task<> setClickThrough(bool enabled) override;
    void dispose() override;

private:
    void handleState(const QVariantMap& state);
    void setFlags(bool isOpen, bool clickThrough);

    MethodChannel channel_;
    bool isOpen_ = false;
    bool clickThrough_ = false;
};
