#pragma once

#include "support/fake_clock.h"
#include "support/fake_http_server.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A proxy between the app and the fake cloud's API, inside the fake's server: it counts the API
// exchanges (requests whose path starts with "/v1/") and breaks the one it is told to, the way a
// network or a server fails, while every other exchange passes through unchanged. It can also hold
// the answer of one exchange until the test lets it go, so the test acts while a request is out.
//
// A hang keeps the connection open without an answer and moves the fake clock past the client's
// time-out as soon as the event loop turns, so the client's own time-out ends the exchange.
class FaultProxy : public QObject {
    Q_OBJECT

public:
    enum class Fault {
        serverError,     // 500 without an error code
        unavailable,     // 503 without an error code
        tooManyRequests, // 429 with "retry-after: 1"
        dropBeforeApply, // the connection closes, the cloud never sees the request
        dropAfterApply,  // the cloud applies the request, then the connection closes without an answer
        cutAfterApply,   // the cloud applies the request, its answer breaks off after a few bytes
        hang,            // no answer, the cloud never sees the request, until the client gives up
        hangAfterApply,  // the cloud applies the request, then no answer until the client gives up
    };
    using Match = std::function<bool(const RecordedRequest& request)>;

    // `clientTimeout` is the time-out of the client whose hangs the proxy ends.
    FaultProxy(FakeHttpServer& server, std::shared_ptr<FakeClock> clock, std::chrono::milliseconds clientTimeout);
    ~FaultProxy() override;

    // API exchanges seen so far.
    int exchanges() const { return exchanges_; }
    // Breaks exchange `number` (counted from 1) with `fault`.
    void breakExchange(int number, Fault fault);
    // Breaks the next exchange that `match` accepts with `fault`.
    void breakNext(Match match, Fault fault);
    // The next exchange that `match` accepts is answered (or broken) as usual, but only when `release`
    // is called; `held` is emitted when it arrives.
    void holdNext(Match match);
    // Lets the held answer go; holds nothing more.
    void release();
    bool holding() const { return held_.has_value(); }

    // Matches requests by method and path.
    static Match request(const QByteArray& method, const QString& path);

signals:
    void held();

private:
    ScriptedAnswer intercept(const RecordedRequest& request, const std::function<ScriptedAnswer()>& answer);
    ScriptedAnswer broken(Fault fault, const std::function<ScriptedAnswer()>& answer);
    void endHangs();

    FakeHttpServer& server_;
    std::shared_ptr<FakeClock> clock_;
    std::chrono::milliseconds clientTimeout_;
    int exchanges_ = 0;
    std::optional<std::pair<int, Fault>> numbered_;
    std::optional<std::pair<Match, Fault>> matched_;
    std::optional<Match> toHold_;
    std::optional<std::chrono::milliseconds> held_;
};
