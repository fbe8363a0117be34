#pragma once

#include "features/ai/service/ai_http_transport_base.h"

#include <chrono>
#include <memory>

class Clock;

// The desktop transport over Qt Network. Each call has a client of its own, closed as the call ends
// whatever its outcome, so no connection outlives the call. Connecting, and then waiting for the
// status and headers, may take `limit` each, on `clock`; reading the body has no limit of its own.
// The body is read as UTF-8 whatever charset the answer declares. Never logs.
class IoAiHttpTransport final : public AiHttpTransport {
public:
    static constexpr std::chrono::milliseconds defaultLimit{45'000};

    explicit IoAiHttpTransport(std::shared_ptr<Clock> clock, std::chrono::milliseconds limit = defaultLimit);

    [[nodiscard]] QCoro::Task<AiHttpResponse> postJson(QUrl url, Json body, AiHttpHeaders headers) override;

private:
    std::shared_ptr<Clock> clock_;
    std::chrono::milliseconds limit_;
};

// The transport of this platform.
std::unique_ptr<AiHttpTransport> createAiHttpTransport(std::shared_ptr<Clock> clock);
