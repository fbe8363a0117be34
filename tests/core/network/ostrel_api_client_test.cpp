/*
 * Runs the API client against scripted servers and follows a request from its headers and body to
 * the decoded answer. The tests cover which statuses are results and which are failures, the
 * single renewal and repeat after a 401, the size cap, and the separate time limits for head and
 * body. Further tests call the response decoder directly to check when it moves to a worker
 * thread. Time limits run on the fixture's fake clock, while the traffic itself needs the event
 * loop, so timed tests wait for a request to arrive before moving the clock.
 */
#include "core/network/api_client_fixture.h"
#include "core/network/api_response_decoder.h"
#include "core/network/auth_exception.h"
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "support/coroutine_runner.h"
#include "support/failure_code.h"
#include "support/silent_server.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>
#include <QThread>

using namespace std::chrono_literals;

namespace {

// A JSON object whose text has exactly `length` UTF-16 code units.
QString objectOfLength(qsizetype length)
{
    // The frame is 11 characters long, so a length of 65535 gets 65524 times x. The length must be
    // at least 11 for the promise to hold.
    const QString frame = QStringLiteral("{\"text\":\"\"}");
    return QStringLiteral("{\"text\":\"%1\"}").arg(QString(length - frame.size(), u'x'));
}

} // namespace

class OstrelApiClientTest : public QObject {
    Q_OBJECT

private slots:
    void requestsCarryTheBearerTokenBodyAndQueryInOrder()
    {
        ApiFixture fixture;
        fixture.server.script("PATCH", "/v1/tasks/t1", ScriptedAnswer::json(200, Json{{"version", 3}}));
        Json body = Json::object();
        // The keys are deliberately out of alphabetical order, so a JSON type that sorts its keys
        // would fail the body check below.
        body["zeta"] = 1;
        body["alpha"] = "a+b";
        body["mid"] = Json::array({1.5, 2});
        const ApiHttpResult result = await(fixture.client.request(
            "PATCH", "/v1/tasks/t1", body, FormFields{{"limit", "100"}, {"cursor", "a+b c/d"}, {"after", "2"}}));
        QCOMPARE(result.statusCode, 200);
        QCOMPARE(result.json.dump(), std::string(R"({"version":3})"));

        const RecordedRequest sent = fixture.server.requests().constLast();
        QCOMPARE(sent.method, QByteArray("PATCH"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer at-1"));
        QCOMPARE(sent.header("accept"), QByteArray("application/json"));
        QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
        // Keys keep their order; integers stay integers.
        QCOMPARE(sent.body, QByteArray(R"({"zeta":1,"alpha":"a+b","mid":[1.5,2]})"));
        // A plus and a space in one value catch an encoding that lets the two run together, and
        // the slash one that cuts the value short.
        QCOMPARE(sent.query, (FormFields{{"limit", "100"}, {"cursor", "a+b c/d"}, {"after", "2"}}));
    }

    void methodsAndBodies_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("withBody");
        QTest::newRow("GET") << QByteArray("GET") << false;
        QTest::newRow("POST") << QByteArray("POST") << true;
        QTest::newRow("PATCH") << QByteArray("PATCH") << true;
        QTest::newRow("DELETE with body") << QByteArray("DELETE") << true;
        // DELETE is tried both ways because the body, not the method, decides whether a content
        // type is sent.
        QTest::newRow("DELETE without body") << QByteArray("DELETE") << false;
    }

    void methodsAndBodies()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, withBody);
        ApiFixture fixture;
        fixture.server.script(method, "/v1/projects/p1", ScriptedAnswer::empty(204));
        const std::optional<Json> body = withBody ? std::optional(Json{{"version", 7}}) : std::nullopt;
        const ApiHttpResult result = await(fixture.client.request(method, "/v1/projects/p1", body));
        QCOMPARE(result.statusCode, 204);
        // An answer without a body reads as an empty object, so callers can look up fields without
        // checking for null first.
        QVERIFY(result.json.is_object() && result.json.empty());
        const RecordedRequest sent = fixture.server.requests().constLast();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.body, withBody ? QByteArray(R"({"version":7})") : QByteArray());
        QCOMPARE(sent.header("content-type").isEmpty(), !withBody);
    }

    // An empty list of fields is a different argument from none at all, and must add nothing to
    // the address either.
    void anEmptyQueryLeavesTheAddressAlone()
    {
        ApiFixture fixture;
        fixture.server.script("GET", "/v1/changes", ScriptedAnswer::json(200, Json::object()));
        await(fixture.client.request("GET", "/v1/changes", std::nullopt, FormFields{}));
        QVERIFY(fixture.server.requests().constLast().query.isEmpty());
    }

    void everyStatusButUnauthorizedIsAResult_data()
    {
        QTest::addColumn<int>("status");
        // 401 is left out because it starts a renewal; it has tests of its own below.
        for (int status : {200, 201, 302, 400, 404, 409, 429, 500, 503}) {
            QTest::addRow("%d", status) << status;
        }
    }

    void everyStatusButUnauthorizedIsAResult()
    {
        QFETCH(int, status);
        ApiFixture fixture;
        ScriptedAnswer answer = ScriptedAnswer::json(status, Json{{"error", {{"code", "whatever"}}}});
        // Every status gets a location, so a client that followed it would show up as a second
        // request.
        answer.headers.append({"location", fixture.server.baseUrl().toUtf8() + "/v1/elsewhere"});
        fixture.server.script("GET", "/v1/me", answer);
        const ApiHttpResult result = await(fixture.client.request("GET", "/v1/me"));
        QCOMPARE(result.statusCode, status);
        QCOMPARE(result.errorCode(), std::optional(QStringLiteral("whatever")));
        // Never followed, not even a redirect.
        QCOMPARE(fixture.server.requests().size(), 1);
    }

    void errorCodeAndResource_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("errorCode"); // empty: none
        QTest::addColumn<bool>("hasResource");
        QTest::newRow("conflict") << QByteArray(R"({"error":{"code":"version_conflict"},"resource":{"id":"t1","version":4}})")
                                  << "version_conflict" << true;
        // Fields of the wrong type read as absent. The answer itself is still a result with its
        // status, and no exception is thrown.
        QTest::newRow("error is a string") << QByteArray(R"({"error":"version_conflict"})") << "" << false;
        QTest::newRow("code is a number") << QByteArray(R"({"error":{"code":409}})") << "" << false;
        QTest::newRow("resource is a list") << QByteArray(R"({"resource":[1]})") << "" << false;
    }

    void errorCodeAndResource()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, errorCode);
        QFETCH(bool, hasResource);
        ApiFixture fixture;
        fixture.server.script("PATCH", "/v1/tasks/t1", ScriptedAnswer::text(409, answer, "application/json"));
        const ApiHttpResult result = await(fixture.client.request("PATCH", "/v1/tasks/t1", Json{{"version", 3}}));
        QCOMPARE(result.statusCode, 409);
        // The table writes "no code" as an empty text, hence the default here.
        QCOMPARE(result.errorCode().value_or(QString()), errorCode);
        QCOMPARE(result.resource().has_value(), hasResource);
        if (hasResource) {
            QCOMPARE(result.resource()->dump(), std::string(R"({"id":"t1","version":4})"));
        }
    }

    // These bodies come with status 200, where the content is needed, so they fail. The same kind
    // of body under a 5xx status is let through by the next test.
    void answersThatAreNoObjectFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isJson");
        QTest::newRow("array") << QByteArray("[1,2]") << true;
        QTest::newRow("string") << QByteArray("\"ok\"") << true;
        QTest::newRow("number") << QByteArray("42") << true;
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("html") << QByteArray("<html>bad gateway</html>") << false;
        QTest::newRow("cut off") << QByteArray(R"({"a":)") << false;
    }

    void answersThatAreNoObjectFail()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isJson);
        ApiFixture fixture;
        fixture.server.script("GET", "/v1/me", ScriptedAnswer::text(200, body));
        // Valid JSON of another type gives a failure with a code of the client, while text that is
        // no JSON raises the decoder's own JsonFormatError.
        if (isJson) {
            QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/me")); }),
                     QStringLiteral("ostrel_response_invalid"));
        } else {
            QVERIFY_THROWS_EXCEPTION(JsonFormatError, await(fixture.client.request("GET", "/v1/me")));
        }
    }

    // Gateways in front of the API answer with pages of their own: the status speaks for them.
    void serverFailuresThatAreNoObjectReadAsTheirStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("502 page") << 502 << QByteArray("<html>bad gateway</html>");
        QTest::newRow("504 cut off") << 504 << QByteArray(R"({"error":)");
        // This one is valid JSON but no object, and is replaced by an empty object just like the
        // unreadable ones.
        QTest::newRow("500 string") << 500 << QByteArray("\"down\"");
    }

    void serverFailuresThatAreNoObjectReadAsTheirStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ApiFixture fixture;
        fixture.server.script("POST", "/v1/tasks", ScriptedAnswer::text(status, body, "text/html"));
        const ApiHttpResult result = await(fixture.client.request("POST", "/v1/tasks", Json::object()));
        QCOMPARE(result.statusCode, status);
        // The unusable body is dropped for an empty object, so the caller sees the status and no
        // error code.
        QCOMPARE(result.json, Json::object());
    }

    void anAnswerBeyondTheCapIsRefused()
    {
        ApiFixture fixture;
        // One byte over the cap. The content is not JSON either, so the expected code also shows
        // that the size is judged before parsing.
        const QByteArray oversized(OstrelApiClient::maxAnswerBytes + 1, 'x');
        fixture.server.script("GET", "/v1/changes", ScriptedAnswer::text(200, oversized, "application/json"));
        QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/changes")); }),
                 QStringLiteral("ostrel_response_too_large"));
        // Right at the cap, an answer is read as usual.
        const QString atCap = objectOfLength(OstrelApiClient::maxAnswerBytes);
        // The text is plain ASCII, so its length in UTF-16 units equals its size in bytes, and the
        // cap is met exactly.
        fixture.server.script("GET", "/v1/changes", ScriptedAnswer::text(200, atCap.toUtf8(), "application/json"));
        // Parsing 32 MB takes seconds in a debug build on a busy machine.
        QCOMPARE(await(fixture.client.request("GET", "/v1/changes"), 60s).statusCode, 200);
    }

    void unauthorizedRenewsOnceAndRepeatsTheSameRequest()
    {
        ApiFixture fixture;
        // Answers to the same method and path are used in the order they were scripted: first the
        // 401, then the 201 for the repeat.
        fixture.server.script("POST", "/v1/tasks", ScriptedAnswer::json(401, Json{{"error", {{"code", "unauthorized"}}}}));
        fixture.server.script("POST", "/v1/tasks", ScriptedAnswer::json(201, Json{{"id", "t1"}}));
        const ApiHttpResult result =
            await(fixture.client.request("POST", "/v1/tasks", Json{{"title", "剪辑"}}, FormFields{{"dry", "1"}}));
        QCOMPARE(result.statusCode, 201);
        QCOMPARE(fixture.renewals, 1);
        const QList<RecordedRequest> sent = fixture.server.requestsTo("POST", "/v1/tasks");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer at-1"));
        QCOMPARE(sent[1].header("authorization"), QByteArray("Bearer at-renewed"));
        // The repeat must carry the same body and query; only the token may change. The title is
        // not ASCII, so a second encoding of the text would show as well.
        QCOMPARE(sent[1].body, sent[0].body);
        QCOMPARE(sent[1].query, sent[0].query);
    }

    void unauthorizedThatCannotBeRenewedIsAnExpiredSession()
    {
        ApiFixture fixture;
        // The renewal ends normally but yields no new token, which is different from a renewal
        // that throws.
        fixture.renewalResult = false;
        fixture.server.script("GET", "/v1/me", ScriptedAnswer::empty(401));
        QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/me")); }), QStringLiteral("session_expired"));
        // Without a new token a repeat would be pointless, so only the first request may have been
        // sent.
        QCOMPARE(fixture.server.requests().size(), 1);
    }

    void aFailingRenewalPassesItsFailureOn()
    {
        ApiFixture fixture;
        // The failure of the renewal has to reach the caller as it is. Reporting session_expired
        // here would present a network problem as a lost login.
        fixture.renewalFailure = std::make_exception_ptr(AuthException(QStringLiteral("network_unavailable")));
        fixture.server.script("GET", "/v1/me", ScriptedAnswer::empty(401));
        QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/me")); }),
                 QStringLiteral("network_unavailable"));
    }

    void aSilentServerTimesOutAfterTwentySeconds()
    {
        SilentServer silent;
        // The client talks to the silent server; the fixture's own server is bypassed, but its
        // clock still drives the time limit.
        ApiFixture fixture(silent.baseUrl());
        // Keeps the request running in the background so that the test can move the clock while it
        // is pending.
        Started<ApiHttpResult> request(fixture.client.request("GET", "/v1/me"));
        // The connection is made through the event loop, outside the fake time, so the test has to
        // wait for it before advancing.
        QTRY_COMPARE(silent.connections(), 1);
        // 19,999 ms leaves the request pending and one more millisecond ends it, which fixes the
        // limit at exactly 20 s.
        fixture.clock->advance(19'999ms);
        QVERIFY(!request.done());
        fixture.clock->advance(1ms);
        QCOMPARE(failureCode([&] { request.result(); }), QStringLiteral("network_unavailable"));
    }

    void theBodyHasItsOwnTwentySecondsAfterTheHead()
    {
        ApiFixture fixture;
        fixture.server.script("GET", "/v1/changes",
                              ScriptedAnswer::faulty(ScriptedAnswer::Fault::stallBody).delayedBy(15s));
        Started<ApiHttpResult> request(fixture.client.request("GET", "/v1/changes"));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        // Moving the clock releases the head, but it still has to reach the client through the
        // event loop. The next check therefore retries until the client has set its new deadline;
        // advancing further at once could overtake it.
        fixture.clock->advance(15s);
        // The head arrived at 15 s: the wait for the body now ends at 35 s, not at 20 s.
        QTRY_COMPARE(fixture.clock->nextDue(), std::optional(TestProfile::defaultStart() + 35s));
        // 15 s + 19 s = 34 s is past the 20 s a single limit for the whole request would allow,
        // yet one second short of the body's own deadline.
        fixture.clock->advance(19s);
        QVERIFY(!request.done());
        fixture.clock->advance(1s);
        QCOMPARE(failureCode([&] { request.result(); }), QStringLiteral("network_unavailable"));
    }

    void aSlowButTimelyAnswerArrives()
    {
        ApiFixture fixture;
        // One second inside the limit for the head, so the late answer still counts.
        fixture.server.script("GET", "/v1/me", ScriptedAnswer::json(200, Json::object()).delayedBy(19s));
        Started<ApiHttpResult> request(fixture.client.request("GET", "/v1/me"));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        fixture.clock->advance(19s);
        QCOMPARE(request.result().statusCode, 200);
    }

    void largeAnswersAreDecodedOnAWorker_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("onWorker");
        // The two rows sit on either side of the limit: 65535 units are decoded in place, and one
        // more moves the work to a worker.
        QTest::newRow("65535") << qsizetype(65535) << false;
        QTest::newRow("65536") << qsizetype(65536) << true;
    }

    void largeAnswersAreDecodedOnAWorker()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, onWorker);
        const QString text = objectOfLength(length);
        QCOMPARE(text.size(), length);
        QThread* decodedOn = nullptr;
        // The decoder is handed in so that it can note the thread it runs on. It writes to a local
        // variable by reference, which holds because await returns only once the value is there.
        const Json value = await(api_response::decodeResponse(text, [&decodedOn](const QString& input) {
            decodedOn = QThread::currentThread();
            return api_response::decodeJson(input);
        }));
        QCOMPARE(decodedOn != QThread::currentThread(), onWorker);
        // Takes off the 11 characters of the frame, which leaves the length of the text inside.
        QCOMPARE(value["text"].get<std::string>().size(), std::size_t(length - 11));
    }

    // A worker that ends before its caller starts to wait must still hand its answer back: thousands
    // in a row, none left hanging. CORVADI_LARGE_ANSWER_REPLAYS sets how many (for a longer replay).
    void manyLargeAnswersInARowAllArrive()
    {
        bool given = false;
        // The flag stays false when the variable is unset or not a number, and the default of
        // 5,000 applies.
        const int replays = qEnvironmentVariableIntValue("CORVADI_LARGE_ANSWER_REPLAYS", &given);
        const int count = given ? replays : 5'000;
        const auto decodeAll = [](QString text, int answers) -> QCoro::Task<int> {
            int decoded = 0;
            for (int i = 0; i < answers; ++i) {
                decoded += (co_await api_response::decodeResponse(text, [](const QString&) { return Json(1); })).get<int>();
            }
            co_return decoded;
        };
        // One unit past the limit sends each call to a worker. The content does not matter because
        // the decoder ignores it; an answer that never arrives runs into the 240 s limit.
        QCOMPARE(await(decodeAll(QString(api_response::inPlaceLimit + 1, u' '), count), 240s), count);
    }

    void aWorkersFailureReachesTheCallerUnchanged()
    {
        // 70,000 characters are above the limit, so the exception is raised on a worker and has to
        // cross threads with its type kept.
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, await(api_response::decodeResponse(QString(70'000, u'x'))));
    }

    void aLargeAnswerComesThroughTheClient()
    {
        ApiFixture fixture;
        // Far above the limit of 65,535 units, so the worker path is taken behind a real client
        // request, not just in a direct call to the decoder.
        const QString text = objectOfLength(200'000);
        fixture.server.script("GET", "/v1/changes", ScriptedAnswer::text(200, text.toUtf8(), "application/json"));
        const ApiHttpResult result = await(fixture.client.request("GET", "/v1/changes"));
        QCOMPARE(result.json["text"].get<std::string>().size(), std::size_t(200'000 - 11));
    }
};

CORVADI_TEST(OstrelApiClientTest)
#include "ostrel_api_client_test.moc"
