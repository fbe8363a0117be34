#pragma once

#include "core/platform/clock.h"
#include "support/fake_http_server.h"

#include <QList>
#include <QString>

#include <deque>
#include <memory>

// An OpenAI-compatible chat-completions provider inside the test process, on 127.0.0.1 with a port
// of its own. Every POST, whatever its path, takes the next scripted answer, or a completion saying
// "OK" when none is left, so a test reads from the request log where the client sent it (path,
// query, headers, body). Delays run on the given clock; each answer closes its connection.
class FakeAiProvider {
public:
    explicit FakeAiProvider(std::shared_ptr<Clock> clock);

    // "http://127.0.0.1:<port>", without a path.
    QString origin() const { return server_.baseUrl(); }
    // Answers, one per request, in the order given.
    void script(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }
    const QList<RecordedRequest>& requests() const { return server_.requests(); }

    // A success answer whose first choice says `content`.
    static ScriptedAnswer completion(const QString& content);
    // A failure answer {"error": {"message": `message`, "type": ...}}.
    static ScriptedAnswer error(int status, const QString& message);
    // "http://127.0.0.1:<port>" where nothing listens: connections are refused.
    static QString refusingOrigin();
    // A redirect to `location`, with a short HTML body.
    static ScriptedAnswer redirect(int status, const QString& location);

private:
    ScriptedAnswer next();

    FakeHttpServer server_;
    std::deque<ScriptedAnswer> script_;
};
