/*
 * Feeds HTTP clients under test from a queue of answers. The constructor's one route hands each
 * POST to next(), which uses the queue up in order, while the static builders only make answers
 * that have no effect until they are passed to script().
 */
#include "support/fake_ai_provider.h"

#include "core/utils/json.h"

#include <QHostAddress>
#include <QTcpServer>

#include <utility>

FakeAiProvider::FakeAiProvider(std::shared_ptr<Clock> clock) : server_(std::move(clock))
{
    // The handler keeps `this`, so the provider has to stay at the same address while the server
    // can call it.
    server_.routePrefix("POST", QStringLiteral("/"), [this](const RecordedRequest&) { return next(); });
}

ScriptedAnswer FakeAiProvider::next()
{
    if (script_.empty()) {
        // An empty queue is no failure, so a test scripts only the answers it cares about.
        return completion(QStringLiteral("OK"));
    }
    ScriptedAnswer answer = std::move(script_.front());
    script_.pop_front();
    return answer;
}

ScriptedAnswer FakeAiProvider::completion(const QString& content)
{
    const Json message{{"role", "assistant"}, {"content", content.toStdString()}};
    return ScriptedAnswer::json(200, Json{{"id", "chatcmpl-1"},
                                          {"object", "chat.completion"},
                                          {"choices", Json::array({{{"index", 0}, {"message", message},
                                                                    {"finish_reason", "stop"}}})},
                                          {"usage", {{"total_tokens", 12}}}});
}

ScriptedAnswer FakeAiProvider::error(int status, const QString& message)
{
    return ScriptedAnswer::json(status, Json{{"error", {{"message", message.toStdString()},
                                                        {"type", "invalid_request_error"}}}});
}

ScriptedAnswer FakeAiProvider::redirect(int status, const QString& location)
{
    ScriptedAnswer answer = ScriptedAnswer::text(status, "<html>moved</html>", "text/html");
    answer.headers.append({"location", location.toUtf8()});
    return answer;
}

QString FakeAiProvider::refusingOrigin()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    // Port 0 lets the system pick a free port; it must be read before close(), after which the
    // server reports 0.
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
