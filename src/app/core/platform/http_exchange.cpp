#include "core/platform/http_exchange.h"

#include "core/platform/clock.h"
#include "core/utils/completer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QStringDecoder>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

QNetworkReply* send(QNetworkAccessManager& http, const HttpRequest& outgoing)
{
    QNetworkRequest request(outgoing.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : outgoing.headers) {
        request.setRawHeader(name, value);
    }
    if (outgoing.method == "GET" && outgoing.body.isEmpty()) {
        return http.get(request);
    }
    if (outgoing.method == "POST") {
        return http.post(request, outgoing.body);
    }
    // PATCH and DELETE may carry a body, which deleteResource() cannot send.
    return http.sendCustomRequest(request, outgoing.method, outgoing.body);
}

// No usable answer: the connection broke (network-layer errors), or what arrived could not be
// parsed. Statuses such as 400 or 404 also set an error, but they are answers.
bool isTransportFailure(const QNetworkReply& reply)
{
    const int code = int(reply.error());
    const bool networkLayer = code >= 1 && code < 100;
    return networkLayer || reply.error() == QNetworkReply::ProtocolFailure
        || !reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

enum class Awaited { sent, head, finish };

struct Wait {
    Awaited awaited;
    std::chrono::milliseconds limit;
};

std::vector<Wait> waitsOf(const HttpTimeouts& timeouts)
{
    std::vector<Wait> waits;
    if (timeouts.connect) {
        waits.push_back({Awaited::sent, *timeouts.connect});
    }
    waits.push_back({timeouts.body ? Awaited::head : Awaited::finish, timeouts.head});
    if (timeouts.body) {
        waits.push_back({Awaited::finish, *timeouts.body});
    }
    return waits;
}

// Whether a later part than the awaited one is there already: the waits resume from the event
// loop, so the signal of the next part may have come and gone.
bool isAlreadyThere(const QNetworkReply& reply, Awaited awaited)
{
    const bool head = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    return reply.isFinished() || (awaited != Awaited::finish && head);
}

// True when the awaited part of the answer arrived (or the reply was destroyed) before `limit`
// passed on `timer`.
QCoro::Task<bool> arrivesInTime(QPointer<QNetworkReply> reply, Awaited awaited, Timer& timer,
                                std::chrono::milliseconds limit)
{
    if (!reply || isAlreadyThere(*reply, awaited)) {
        co_return true;
    }
    Completer<bool> outcome;
    QObject connections;
    const auto arrived = [&outcome] { outcome.complete(true); };
    QObject::connect(reply, &QNetworkReply::finished, &connections, arrived);
    QObject::connect(reply, &QObject::destroyed, &connections, arrived);
    if (awaited != Awaited::finish) {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &connections, arrived);
    }
    if (awaited == Awaited::sent) {
        QObject::connect(reply, &QNetworkReply::requestSent, &connections, arrived);
    }
    QObject::connect(&timer, &Timer::timeout, &connections, [&outcome] { outcome.complete(false); });
    if (limit != HttpTimeouts::unlimited) {
        timer.start(limit, true);
    }
    co_return co_await outcome.wait();
}

QByteArray charsetOf(const QByteArray& contentType)
{
    for (const QByteArray& parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset=")) {
            QByteArray name = trimmed.mid(8).trimmed();
            if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2) {
                name = name.mid(1, name.size() - 2);
            }
            return name;
        }
    }
    return {};
}

// Aborts the reply as soon as its body is known to exceed `limit` (by its declared length or by what
// has arrived); the returned flag tells that this happened.
std::shared_ptr<bool> abortBeyond(QNetworkReply* reply, std::optional<qint64> limit)
{
    auto exceeded = std::make_shared<bool>(false);
    if (limit) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, exceeded, max = *limit](qint64 received, qint64 total) {
                             if (!*exceeded && (received > max || total > max)) {
                                 *exceeded = true;
                                 reply->abort();
                             }
                         });
    }
    return exceeded;
}

// The decoder of the charset that `contentType` declares; UTF-8 when it declares none or one that
// is unknown. Stateless, so a sequence cut off at the end counts as malformed.
QStringDecoder decoderOf(const QByteArray& contentType)
{
    QStringDecoder decoder(charsetOf(contentType).constData(), QStringDecoder::Flag::Stateless);
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
}

} // namespace

QString HttpAnswer::text() const
{
    return decoderOf(contentType).decode(body);
}

std::optional<QString> HttpAnswer::wellFormedText() const
{
    QStringDecoder decoder = decoderOf(contentType);
    QString decoded = decoder.decode(body);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return decoded;
}

QCoro::Task<HttpAnswer> exchangeHttp(QPointer<QNetworkAccessManager> http, Clock& clock, HttpRequest request,
                                     HttpTimeouts timeouts)
{
    if (!http) {
        throw HttpTransportError(HttpTransportError::Kind::connectionFailed);
    }
    // Every timer exists before the first wait: the clock's owner may be gone after it.
    const std::vector<Wait> waits = waitsOf(timeouts);
    std::vector<std::unique_ptr<Timer>> timers;
    for (std::size_t wait = 0; wait < waits.size(); ++wait) {
        timers.push_back(clock.createTimer());
    }
    QPointer<QNetworkReply> reply = send(*http, request);
    const std::shared_ptr<bool> tooLarge = abortBeyond(reply, request.maxAnswerBytes);
    const auto release = qScopeGuard([&reply] {
        if (reply) {
            reply->abort();
            reply->deleteLater();
        }
    });

    bool inTime = true;
    for (std::size_t wait = 0; inTime && wait < waits.size(); ++wait) {
        inTime = co_await arrivesInTime(reply, waits[wait].awaited, *timers[wait], waits[wait].limit);
        timers[wait]->stop();
    }
    if (*tooLarge) {
        throw HttpTransportError(HttpTransportError::Kind::tooLarge);
    }
    if (!inTime) {
        throw HttpTransportError(HttpTransportError::Kind::timedOut);
    }
    if (!reply || isTransportFailure(*reply)) {
        throw HttpTransportError(HttpTransportError::Kind::connectionFailed);
    }
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->rawHeader("content-type");
    answer.body = reply->readAll();
    co_return answer;
}
