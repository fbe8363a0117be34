/*
 * Answers HTTP requests on the loopback interface with what a test has set up, and logs them. A
 * request becomes a record, is logged and goes to the interceptor if there is one, otherwise
 * straight to the lookup: scripts first, then exact routes, then prefixes, then a 404. The answer
 * is written at once or after a timer on the given clock, and its fault decides how much is sent
 * and whether the connection closes.
 */
#include "support/fake_http_server.h"

#include <QHostAddress>

#include <algorithm>
#include <QHttpServerRequest>
#include <QUrl>

namespace {

QString routeKey(const QByteArray& method, const QString& path)
{
    return QString::fromLatin1(method) + u' ' + path;
}

// Plus signs become spaces before percent-decoding, so an encoded plus survives: "a%2Bb+c" gives
// "a+b c".
QString formDecoded(QByteArray encoded)
{
    encoded.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

// Splits each pair at its first "=", so "a=b=c&&flag" gives a with "b=c" and flag with an empty
// value; empty pairs are dropped, and empty input gives no fields.
FormFields decodeForm(const QByteArray& encoded)
{
    FormFields fields;
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf('=');
        fields.append({formDecoded(equals < 0 ? pair : pair.left(equals)),
                       equals < 0 ? QString() : formDecoded(pair.mid(equals + 1))});
    }
    return fields;
}

// The first of several fields with the same name wins; a missing field and an empty one look alike
// to the caller.
QString valueIn(const FormFields& fields, const QString& name)
{
    for (const auto& [field, value] : fields) {
        if (field == name) {
            return value;
        }
    }
    return {};
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    // Other methods share one name, so they also share route and script keys.
    default:
        return "OTHER";
    }
}

QByteArray statusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString RecordedRequest::queryValue(const QString& name) const
{
    return valueIn(query, name);
}

FormFields RecordedRequest::form() const
{
    return decodeForm(body);
}

QString RecordedRequest::formValue(const QString& name) const
{
    return valueIn(form(), name);
}

Json RecordedRequest::json() const
{
    return json::parse(body);
}

ScriptedAnswer ScriptedAnswer::json(int status, const Json& body)
{
    return {status, {{"content-type", "application/json"}}, json::serialize(body), {}, Fault::none};
}

ScriptedAnswer ScriptedAnswer::text(int status, QByteArray body, QByteArray contentType)
{
    return {status, {{"content-type", std::move(contentType)}}, std::move(body), {}, Fault::none};
}

ScriptedAnswer ScriptedAnswer::empty(int status)
{
    return {status, {}, {}, {}, Fault::none};
}

ScriptedAnswer ScriptedAnswer::faulty(Fault fault)
{
    // The body is 45 bytes long; a fault that breaks off in the body sends the first 22, which end
    // inside the string and are not valid JSON.
    ScriptedAnswer answer = text(200, "{\"unfinished\": \"this answer never completes\"}", "application/json");
    answer.fault = fault;
    return answer;
}

ScriptedAnswer ScriptedAnswer::delayedBy(std::chrono::milliseconds wait) const
{
    ScriptedAnswer answer = *this;
    answer.delay = wait;
    return answer;
}

FakeHttpServer::FakeHttpServer(std::shared_ptr<Clock> clock, QObject* parent)
    : QAbstractHttpServer(parent), clock_(std::move(clock))
{
    // Port 0 lets the system pick a free port, which baseUrl then reports.
    port_ = listen(QHostAddress::LocalHost, 0);
}

FakeHttpServer::~FakeHttpServer() = default;

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void FakeHttpServer::route(const QByteArray& method, const QString& path, Route route)
{
    // A second route for the same method and path replaces the first, whereas scripts for them
    // queue up.
    routes_.insert(routeKey(method, path), std::move(route));
}

void FakeHttpServer::routePrefix(const QByteArray& method, const QString& prefix, Route route)
{
    prefixRoutes_.append({method, prefix, std::move(route)});
}

void FakeHttpServer::script(const QByteArray& method, const QString& path, ScriptedAnswer answer)
{
    scripts_[routeKey(method, path)].push_back(std::move(answer));
}

QList<RecordedRequest> FakeHttpServer::requestsTo(const QByteArray& method, const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : requests_) {
        if (request.method == method && request.path == path) {
            matching.append(request);
        }
    }
    return matching;
}

int FakeHttpServer::count(const QByteArray& method, const QString& path) const
{
    return int(requestsTo(method, path).size());
}

ScriptedAnswer FakeHttpServer::answerFor(const RecordedRequest& request)
{
    if (interceptor_) {
        // The callback holds the request by reference, so it may be used only during this call.
        // Each use runs the lookup again and can use up another script.
        return interceptor_(request, [this, &request] { return routedAnswerFor(request); });
    }
    return routedAnswerFor(request);
}

ScriptedAnswer FakeHttpServer::routedAnswerFor(const RecordedRequest& request)
{
    const QString key = routeKey(request.method, request.path);
    auto scripted = scripts_.find(key);
    // A used-up queue stays in the hash, so an empty one must fall through to the routes.
    if (scripted != scripts_.end() && !scripted->empty()) {
        ScriptedAnswer answer = std::move(scripted->front());
        scripted->pop_front();
        return answer;
    }
    if (const auto found = routes_.constFind(key); found != routes_.constEnd()) {
        return (*found)(request);
    }
    // Prefixes are tried in the order they were added and the first match wins, so a longer prefix
    // must be added before a shorter one that covers it.
    for (const PrefixRoute& prefixRoute : prefixRoutes_) {
        if (prefixRoute.method == request.method && request.path.startsWith(prefixRoute.prefix)) {
            return prefixRoute.route(request);
        }
    }
    return ScriptedAnswer::json(404, Json{{"error", {{"code", "not_found"}}}});
}

bool FakeHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QUrl url = request.url();
    RecordedRequest recorded{methodName(request.method()), url.path(),
                             decodeForm(url.query(QUrl::FullyEncoded).toUtf8()), {}, request.body(),
                             url.path(QUrl::FullyEncoded)};
    for (const auto& [name, value] : request.headers()) {
        recorded.headers.append({name, value});
    }
    // Logged before the answer is chosen, so a route that looks at the log finds its own request
    // there.
    requests_.append(recorded);
    ScriptedAnswer answer = answerFor(recorded);
    if (answer.delay > std::chrono::milliseconds(0)) {
        // The entry owns the timer but holds the socket weakly, since the client may hang up while
        // the answer waits.
        Delayed& waiting = delayed_.emplace_back(Delayed{clock_->createTimer(), socket, answer});
        Timer* timer = waiting.timer.get();
        connect(timer, &Timer::timeout, this, [this, timer] {
            const auto due = std::find_if(delayed_.begin(), delayed_.end(),
                                          [timer](const Delayed& entry) { return entry.timer.get() == timer; });
            // Answer and socket are copied out because the erase destroys the entry.
            ScriptedAnswer answer = due->answer;
            answer.delay = {};
            const QPointer<QTcpSocket> socket = due->socket;
            delayed_.erase(due);
            deliver(socket, answer);
        });
        timer->start(answer.delay, true);
        return true;
    }
    deliver(socket, answer);
    return true;
}

void FakeHttpServer::deliver(QPointer<QTcpSocket> socket, const ScriptedAnswer& answer)
{
    if (!socket) {
        return;
    }
    if (answer.fault == ScriptedAnswer::Fault::neverAnswer) {
        return;
    }
    if (answer.fault == ScriptedAnswer::Fault::closeAtOnce) {
        socket->disconnectFromHost();
        return;
    }
    if (answer.fault == ScriptedAnswer::Fault::cutShort) {
        // Six bytes are "HTTP/1", too little for a client to read a status.
        socket->write(statusLine(answer.status).left(6));
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = statusLine(answer.status);
    for (const auto& [name, value] : answer.headers) {
        head += name + ": " + value + "\r\n";
    }
    // The length is that of the full body even when only half is sent, so the client can tell that
    // the rest is missing.
    head += "content-length: " + QByteArray::number(answer.body.size()) + "\r\nconnection: close\r\n\r\n";
    if (answer.fault == ScriptedAnswer::Fault::none) {
        socket->write(head + answer.body);
    } else {
        // Broken off in the middle: a connection closed before any answer would be sent again by
        // the client, so the break comes after the head.
        socket->write(head + answer.body.left(answer.body.size() / 2));
    }
    // A stalled body leaves the connection open, so the client waits for the rest until it gives
    // up.
    if (answer.fault != ScriptedAnswer::Fault::stallBody) {
        socket->disconnectFromHost();
    }
}

void FakeHttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    deliver(socket, ScriptedAnswer::empty(500));
}
