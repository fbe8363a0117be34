/*
 * Posts JSON over Qt Network and turns each outcome into the transport's own types. The request is
 * built first, postOnce then runs the exchange on a network manager of its own, and exchangeWithin
 * translates exchange failures into the exceptions the interface names. Decoding the body comes
 * last, so an answer with any status can still fail there.
 */
#include "features/ai/service/ai_http_transport_io.h"

#include "core/platform/clock.h"
#include "core/platform/http_exchange.h"

#include <QNetworkAccessManager>
#include <QStringDecoder>

#include <utility>

namespace {

HttpRequest aiJsonPost(QUrl url, const Json& body, AiHttpHeaders headers)
{
    // After the caller's headers, so it replaces any content type among them.
    headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json; charset=utf-8"));
    return {"POST", std::move(url), std::move(headers), json::serialize(body)};
}

// Stateless, so a sequence cut off at the end is malformed too.
QString strictUtf8(const QByteArray& body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    // The decoding itself runs in the conversion to QString above, so the error flag means
    // something only from here on. Malformed bytes do not stop the decoder, so without this check
    // altered text would be returned.
    if (decoder.hasError()) {
        throw AiHttpFormatError();
    }
    return text;
}

QCoro::Task<HttpAnswer> exchangeWithin(QNetworkAccessManager& http, Clock& clock, HttpRequest request,
                                       std::chrono::milliseconds limit)
{
    try {
        // The limit is passed once for each phase: with the default of 45 s, nearly 90 s can pass
        // before a timeout.
        co_return co_await exchangeHttp(&http, clock, std::move(request), HttpTimeouts::connectThenHead(limit, limit));
    } catch (const HttpTransportError& failure) {
        if (failure.kind() == HttpTransportError::Kind::timedOut) {
            throw AiTransportTimeout();
        }
        throw AiTransportException();
    }
}

QCoro::Task<AiHttpResponse> postOnce(std::shared_ptr<Clock> clock, std::chrono::milliseconds limit, HttpRequest request)
{
    // Goes with this call and drops whatever connection it opened.
    QNetworkAccessManager http;
    const HttpAnswer answer = co_await exchangeWithin(http, *clock, std::move(request), limit);
    co_return AiHttpResponse{answer.status, strictUtf8(answer.body)};
}

} // namespace

IoAiHttpTransport::IoAiHttpTransport(std::shared_ptr<Clock> clock, std::chrono::milliseconds limit)
    : clock_(std::move(clock)), limit_(limit)
{
}

QCoro::Task<AiHttpResponse> IoAiHttpTransport::postJson(QUrl url, Json body, AiHttpHeaders headers)
{
    // Not a coroutine itself: postOnce gets its own clock pointer, limit and finished request, so
    // the task needs nothing from this object.
    return postOnce(clock_, limit_, aiJsonPost(std::move(url), body, std::move(headers)));
}

std::unique_ptr<AiHttpTransport> createAiHttpTransport(std::shared_ptr<Clock> clock)
{
    return std::make_unique<IoAiHttpTransport>(std::move(clock));
}
