#pragma once

#include "core/platform/clock.h"
#include "core/utils/form_encoding.h"
#include "core/utils/json.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpSocket>

#include <chrono>
#include <deque>
#include <list>
#include <functional>
#include <memory>
#include <utility>

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    FormFields query; // in the order sent, decoded as a server decodes a query ("+" is a space)
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The path as sent, percent-encodings kept ("/v1/tasks/a%2Fb").
    QString encodedPath;

    // The header's value (names compare case-insensitively); empty when it is missing.
    QByteArray header(const QByteArray& name) const;
    QString queryValue(const QString& name) const;
    // The body decoded as a form, in the order sent.
    FormFields form() const;
    QString formValue(const QString& name) const;
    // The body parsed as JSON; throws JsonFormatError when it is not JSON.
    Json json() const;
};

// What the server does with one request.
struct ScriptedAnswer {
    enum class Fault {
        none,
        dropConnection, // sends the head and half the body, then closes the connection
        neverAnswer,    // keeps the connection open and says nothing
        stallBody,      // sends the status and headers, half the body, then nothing more
        closeAtOnce,    // closes the connection without a word
        cutShort,       // sends the first few bytes of the status line, then closes the connection
    };

    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // How long the answer waits on the server's clock.
    std::chrono::milliseconds delay{0};
    Fault fault = Fault::none;

    static ScriptedAnswer json(int status, const Json& body);
    static ScriptedAnswer text(int status, QByteArray body, QByteArray contentType = "text/plain; charset=utf-8");
    static ScriptedAnswer empty(int status);
    static ScriptedAnswer faulty(Fault fault);

    ScriptedAnswer delayedBy(std::chrono::milliseconds wait) const;
};
Q_DECLARE_METATYPE(ScriptedAnswer)

// A scriptable HTTP/1.1 server on 127.0.0.1 with a port of its own, for tests. Routes answer
// requests by method and exact path (or path prefix, for resources addressed by id); answers
// scripted for a method and path take precedence, one per request, in the order given. Every
// request is logged. Delays run on the given clock, so a test moves them with its fake time.
// Each answer closes its connection.
class FakeHttpServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    using Route = std::function<ScriptedAnswer(const RecordedRequest& request)>;
    // Sees every request before its script or route: returns the answer to deliver, and may call
    // `answer` to have the request answered as usual first (a proxy that passes the request on, then
    // breaks or delays what comes back).
    using Interceptor =
        std::function<ScriptedAnswer(const RecordedRequest& request, const std::function<ScriptedAnswer()>& answer)>;

    explicit FakeHttpServer(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~FakeHttpServer() override;

    // "http://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;

    void route(const QByteArray& method, const QString& path, Route route);
    void routePrefix(const QByteArray& method, const QString& prefix, Route route);
    void script(const QByteArray& method, const QString& path, ScriptedAnswer answer);
    void setInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
    int count(const QByteArray& method, const QString& path) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct PrefixRoute {
        QByteArray method;
        QString prefix;
        Route route;
    };
    struct Delayed {
        std::unique_ptr<Timer> timer;
        QPointer<QTcpSocket> socket;
        ScriptedAnswer answer;
    };

    ScriptedAnswer answerFor(const RecordedRequest& request);
    ScriptedAnswer routedAnswerFor(const RecordedRequest& request);
    void deliver(QPointer<QTcpSocket> socket, const ScriptedAnswer& answer);

    std::shared_ptr<Clock> clock_;
    quint16 port_ = 0;
    QHash<QString, Route> routes_;
    QList<PrefixRoute> prefixRoutes_;
    QHash<QString, std::deque<ScriptedAnswer>> scripts_;
    Interceptor interceptor_;
    QList<RecordedRequest> requests_;
    std::list<Delayed> delayed_;
};
