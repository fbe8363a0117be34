/*
 * Sits in the fake server as its interceptor and decides whether an answer passes, is replaced or
 * damaged, or is kept back. Breaks and holds are armed beforehand and used up by the first API
 * request they fit. Proxy and server must share one fake clock: a held answer is a delayed one,
 * and both releasing it and ending a hang work by advancing that clock.
 */
#include "support/fault_proxy.h"

#include "support/fake_cloud_resources.h"

#include <QMetaObject>

using namespace std::chrono_literals;

namespace {

// A held answer waits this long on the fake clock, which only the release moves.
constexpr std::chrono::milliseconds holdDelay = 1ms;

ScriptedAnswer withFault(ScriptedAnswer answer, ScriptedAnswer::Fault fault)
{
    answer.fault = fault;
    return answer;
}

} // namespace

FaultProxy::FaultProxy(FakeHttpServer& server, std::shared_ptr<FakeClock> clock, std::chrono::milliseconds clientTimeout)
    : server_(server), clock_(std::move(clock)), clientTimeout_(clientTimeout)
{
    server_.setInterceptor([this](const RecordedRequest& request, const std::function<ScriptedAnswer()>& answer) {
        return intercept(request, answer);
    });
}

FaultProxy::~FaultProxy()
{
    // The interceptor points to this object, so it must not outlast it; the server has to outlive
    // the proxy.
    server_.setInterceptor({});
}

void FaultProxy::breakExchange(int number, Fault fault)
{
    // The number counts from the proxy's construction, not from this call: after three exchanges,
    // 5 breaks the second one to come.
    numbered_ = std::pair{number, fault};
}

void FaultProxy::breakNext(Match match, Fault fault)
{
    matched_ = std::pair{std::move(match), fault};
}

void FaultProxy::holdNext(Match match)
{
    toHold_ = std::move(match);
}

void FaultProxy::release()
{
    toHold_.reset();
    if (held_) {
        held_.reset();
        clock_->advance(holdDelay);
    }
}

FaultProxy::Match FaultProxy::request(const QByteArray& method, const QString& path)
{
    return [method, path](const RecordedRequest& request) { return request.method == method && request.path == path; };
}

ScriptedAnswer FaultProxy::intercept(const RecordedRequest& request, const std::function<ScriptedAnswer()>& answer)
{
    if (!request.path.startsWith(QStringLiteral("/v1/"))) {
        return answer();
    }
    ++exchanges_;
    std::optional<Fault> fault;
    // A numbered break goes first and leaves a matching one armed for a later exchange.
    if (numbered_ && numbered_->first == exchanges_) {
        fault = numbered_->second;
        numbered_.reset();
    } else if (matched_ && matched_->first(request)) {
        fault = matched_->second;
        matched_.reset();
    }
    ScriptedAnswer result = fault ? broken(*fault, answer) : answer();
    if (toHold_ && (*toHold_)(request)) {
        toHold_.reset();
        held_ = holdDelay;
        result.delay = holdDelay;
        // The server starts the delay timer only after this function has returned, so the signal
        // comes before the answer is waiting there.
        emit held();
    }
    return result;
}

ScriptedAnswer FaultProxy::broken(Fault fault, const std::function<ScriptedAnswer()>& answer)
{
    // The error replies and the faults before applying never call answer, so no route runs and no
    // script is used up.
    switch (fault) {
    case Fault::serverError:
        return FakeCloudResources::apiError(500, std::nullopt);
    case Fault::unavailable:
        return FakeCloudResources::apiError(503, std::nullopt);
    case Fault::tooManyRequests: {
        ScriptedAnswer refused = FakeCloudResources::apiError(429, std::nullopt);
        refused.headers.emplaceBack("retry-after", "1");
        return refused;
    }
    case Fault::dropBeforeApply:
        return ScriptedAnswer::faulty(ScriptedAnswer::Fault::closeAtOnce);
    case Fault::dropAfterApply:
        return withFault(answer(), ScriptedAnswer::Fault::closeAtOnce);
    case Fault::cutAfterApply:
        return withFault(answer(), ScriptedAnswer::Fault::cutShort);
    case Fault::hang:
        endHangs();
        return ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer);
    case Fault::hangAfterApply:
        (void)answer();
        endHangs();
        return ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer);
    }
    return answer();
}

void FaultProxy::endHangs()
{
    // Queued, so the clock moves only after the request has been handled. A time-out of 30000 ms
    // moves it by 30001.
    QMetaObject::invokeMethod(
        this, [this] { clock_->advance(clientTimeout_ + 1ms); }, Qt::QueuedConnection);
}
