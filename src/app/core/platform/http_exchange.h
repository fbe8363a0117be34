#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

class Clock;
class QNetworkAccessManager;

// One request to a server whose answer may never come.
struct HttpRequest {
    QByteArray method; // "GET", "POST", "PATCH", "DELETE", ...
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The largest answer body accepted; none accepts any size.
    std::optional<qint64> maxAnswerBytes{};
};

// The status, the declared content type and the whole body of an answer.
struct HttpAnswer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    // The body decoded by the charset the answer declares; UTF-8 when it declares none or one
    // that is unknown.
    QString text() const;
    // The same, but none when the body holds a sequence that its charset does not allow (a
    // malformed one in UTF-8, a cut one at the end included) instead of replacing it.
    std::optional<QString> wellFormedText() const;
};

// How long an exchange may wait.
struct HttpTimeouts {
    // A wait of this length never runs out.
    static constexpr std::chrono::milliseconds unlimited = std::chrono::milliseconds::max();

    // For the status and headers, counted from sending, or from the request's being sent when
    // `connect` is set.
    std::chrono::milliseconds head;
    // For the rest of the body, counted from the head's arrival; none when `head` bounds the whole
    // answer.
    std::optional<std::chrono::milliseconds> body;
    // For connecting and sending the request, counted from sending; none when `head` covers it.
    std::optional<std::chrono::milliseconds> connect{};

    static HttpTimeouts whole(std::chrono::milliseconds limit) { return {limit, std::nullopt}; }
    static HttpTimeouts headThenBody(std::chrono::milliseconds head, std::chrono::milliseconds body)
    {
        return {head, body};
    }
    // Connecting and then the status and headers each have their limit; the body has none.
    static HttpTimeouts connectThenHead(std::chrono::milliseconds connect, std::chrono::milliseconds head)
    {
        return {head, unlimited, connect};
    }
};

// No answer: a wait ran out, the connection failed before the answer was complete, or the answer
// grew beyond the request's limit (it is abandoned unread). The message never names the address or
// quotes anything that was sent or received.
class HttpTransportError : public std::runtime_error {
public:
    enum class Kind { timedOut, connectionFailed, tooLarge };

    explicit HttpTransportError(Kind kind) : std::runtime_error(messageOf(kind)), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    static const char* messageOf(Kind kind)
    {
        switch (kind) {
        case Kind::timedOut:
            return "The server did not answer in time.";
        case Kind::connectionFailed:
            return "The connection to the server failed.";
        case Kind::tooLarge:
            return "The server's answer was larger than allowed.";
        }
        return "";
    }

    Kind kind_;
};

// Sends `request` and waits for the complete answer within `timeouts`, measured on `clock`. Any
// HTTP status, 3xx included, is an answer: redirects are never followed, so a bearer token or a
// form is never sent on to another address. Throws HttpTransportError when there is no answer.
// Safe to start from an object that may be destroyed while it waits: after sending it touches only
// the reply and its own timers, and a client destroyed meanwhile counts as a failed connection.
[[nodiscard]] QCoro::Task<HttpAnswer> exchangeHttp(QPointer<QNetworkAccessManager> http, Clock& clock,
                                                   HttpRequest request, HttpTimeouts timeouts);
