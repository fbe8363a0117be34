/*
 * Drives IoAiHttpTransport against fake servers and pins down what a caller of postJson gets: a
 * response for a finished exchange whatever its status, or an exception for undecodable text, a
 * lost connection or a timeout. A case scripts an answer on the provider, posts through the
 * fixture, then checks the response and the requests the provider recorded. Provider, transport
 * and test share one fake clock, so delays and limits pass when a test advances it. Timed cases
 * first wait until the request has arrived or its timer is armed; moving the clock earlier would
 * start the count too late.
 */
#include "core/utils/json.h"
#include "features/ai/service/ai_http_transport_base.h"
#include "features/ai/service/ai_http_transport_io.h"
#include "support/coroutine_runner.h"
#include "support/fake_ai_provider.h"
#include "support/fake_clock.h"
#include "support/fake_http_server.h"
#include "support/silent_server.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Compared in full with what the transport throws, so a change of wording there has to be made
// here too.
const QString unreachable = QStringLiteral("无法连接 Provider，请检查网络或 Base URL。");

// Provider and transport are built from clock, so it has to be declared first. Destruction runs
// the other way: the transport goes before the provider it may still be connected to.
struct TransportFixture {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    FakeAiProvider provider{clock};
    IoAiHttpTransport transport{clock};

    QCoro::Task<AiHttpResponse> post(const QString& origin, AiHttpHeaders headers = {})
    {
        return transport.postJson(QUrl(origin + QStringLiteral("/v1/chat/completions")), Json{{"model", "m"}},
                                  std::move(headers));
    }
    QCoro::Task<AiHttpResponse> post() { return post(provider.origin()); }
};

} // namespace

class AiHttpTransportIoTest : public QObject {
    Q_OBJECT

private slots:
    // The caller's Content-Type is set on purpose to clash with the transport's own, while the
    // other two headers have to arrive as given.
    void postsTheBodyAsJsonTextAfterTheCallersHeaders()
    {
        TransportFixture fixture;
        fixture.provider.script(ScriptedAnswer::text(201, "{\"ok\":\"好\"}", "application/json"));
        Json body = Json::object();
        body["model"] = "qwen-plus";
        body["note"] = "你好";
        body["max_tokens"] = 4;
        const AiHttpResponse response = await(fixture.transport.postJson(
            QUrl(fixture.provider.origin() + QStringLiteral("/v1/chat/completions?x=1")), body,
            {{"Authorization", "Bearer sk-1"}, {"Content-Type", "text/plain"}, {"X-Trace", "7"}}));
        QCOMPARE(response.statusCode, 201);
        QCOMPARE(response.body, QStringLiteral("{\"ok\":\"好\"}"));

        QCOMPARE(fixture.provider.requests().size(), 1);
        const RecordedRequest sent = fixture.provider.requests().constFirst();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QStringLiteral("/v1/chat/completions"));
        // The parameter already in the URL has to survive the post; the provider records it apart
        // from the path.
        QCOMPARE(sent.queryValue(QStringLiteral("x")), QStringLiteral("1"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer sk-1"));
        QCOMPARE(sent.header("x-trace"), QByteArray("7"));
        // The JSON type wins over the caller's, and is sent once.
        QCOMPARE(sent.header("content-type"), QByteArray("application/json; charset=utf-8"));
        // header() yields a single value, so a second Content-Type would go unnoticed there. The
        // raw list is counted instead, ignoring case as HTTP header names do.
        const auto contentTypes = std::count_if(sent.headers.cbegin(), sent.headers.cend(), [](const auto& header) {
            return header.first.compare("content-type", Qt::CaseInsensitive) == 0;
        });
        QCOMPARE(contentTypes, 1);
        QCOMPARE(sent.body, QByteArray(R"({"model":"qwen-plus","note":"你好","max_tokens":4})"));
    }

    void everyStatusIsAnAnswerAndRedirectsAreNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {200, 204, 301, 302, 307, 308, 401, 404, 500}) {
            QTest::addRow("%d", status) << status;
        }
    }

    // A second provider plays the redirect target. Each row sends the Location header, so
    // following a 301, 302, 307 or 308 would leave a request at elsewhere and a count other than
    // expected.
    void everyStatusIsAnAnswerAndRedirectsAreNotFollowed()
    {
        QFETCH(int, status);
        TransportFixture fixture;
        FakeAiProvider elsewhere(fixture.clock);
        ScriptedAnswer answer = ScriptedAnswer::text(status, "said", "text/plain");
        answer.headers.append({"location", elsewhere.origin().toUtf8() + "/v1/chat/completions"});
        fixture.provider.script(answer);
        const AiHttpResponse response = await(fixture.post(fixture.provider.origin(), {{"Authorization", "Bearer k"}}));
        QCOMPARE(response.statusCode, status);
        // A 204 has no body in HTTP, so the scripted text is not part of that answer.
        QCOMPARE(response.body, status == 204 ? QString() : QStringLiteral("said"));
        QCOMPARE(fixture.provider.requests().size(), 1);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void theBodyIsStrictUtf8WhateverItsDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<std::optional<QString>>("text"); // none: a format failure
        const QByteArray hello = QStringLiteral("你好").toUtf8();
        QTest::newRow("utf-8 declared") << hello << QByteArray("application/json; charset=utf-8")
                                        << std::optional(QStringLiteral("你好"));
        // The wrong charset has to be ignored: read as Latin-1, these six bytes would become six
        // characters instead of two.
        QTest::newRow("latin-1 declared") << hello << QByteArray("application/json; charset=iso-8859-1")
                                          << std::optional(QStringLiteral("你好"));
        QTest::newRow("gbk declared") << hello << QByteArray("text/plain; charset=gbk")
                                      << std::optional(QStringLiteral("你好"));
        QTest::newRow("none declared") << hello << QByteArray("application/json")
                                       << std::optional(QStringLiteral("你好"));
        QTest::newRow("empty") << QByteArray() << QByteArray("application/json") << std::optional(QString());
        // 0xE9 is a complete letter in Latin-1, but in UTF-8 it opens a three-byte sequence that
        // never continues. The declared charset does not rescue it.
        QTest::newRow("latin-1 byte") << QByteArray("caf\xe9") << QByteArray("text/plain; charset=iso-8859-1")
                                      << std::optional<QString>();
        // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, even inside an otherwise
        // well-formed JSON string.
        QTest::newRow("invalid bytes") << QByteArray("{\"a\":\"\xff\xfe\"}") << QByteArray("application/json")
                                       << std::optional<QString>();
        // E4 BD are the first two of the three bytes E4 BD A0, so a decoder that keeps waiting for
        // the rest must still report failure when the body ends.
        QTest::newRow("cut off at the end") << QByteArray("ok\xe4\xbd") << QByteArray("application/json")
                                            << std::optional<QString>();
        // C0 AF spells "/" (0x2F) in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QByteArray("application/json")
                                  << std::optional<QString>();
        // ED A0 80 would decode to U+D800, half of a UTF-16 pair and not a character by itself.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("application/json")
                                   << std::optional<QString>();
    }

    void theBodyIsStrictUtf8WhateverItsDeclaredCharset()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(std::optional<QString>, text);
        TransportFixture fixture;
        fixture.provider.script(ScriptedAnswer::text(200, body, contentType));
        // This asks whether a text is expected, not whether it has characters: the "empty" row
        // holds a QString and so counts as a success.
        if (text) {
            QCOMPARE(await(fixture.post()).body, *text);
        } else {
            QVERIFY_THROWS_EXCEPTION(AiHttpFormatError, await(fixture.post()));
        }
    }

    void aRefusedConnectionCannotReachTheProvider()
    {
        TransportFixture fixture;
        // Written out as try and catch because the message is checked as well as the type; what()
        // has to carry the same text in UTF-8.
        try {
            await(fixture.post(FakeAiProvider::refusingOrigin()));
            QFAIL("the post succeeded");
        } catch (const AiTransportException& failure) {
            QCOMPARE(failure.message(), unreachable);
            QCOMPARE(QString::fromUtf8(failure.what()), unreachable);
        }
    }

    void aConnectionDroppedInsideTheAnswerCannotReachTheProvider()
    {
        TransportFixture fixture;
        fixture.provider.script(ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection));
        QVERIFY_THROWS_EXCEPTION(AiTransportException, await(fixture.post()));
        // The provider did receive the post, so the failure came after sending, and the count of
        // one shows that it was not sent again.
        QCOMPARE(fixture.provider.requests().size(), 1);
    }

    void aSilentProviderTimesOutAfterFortyFiveSecondsAndIsDisconnected()
    {
        SilentServer silent;
        TransportFixture fixture;
        // Started keeps the request running while the test goes on, so the clock can be moved
        // under it.
        Started<AiHttpResponse> request(fixture.post(silent.baseUrl()));
        QTRY_COMPARE(silent.connections(), 1);
        // The limit has to be armed before the clock moves. Otherwise the 45 seconds would count
        // from a later moment and the steps below would miss it.
        QTRY_COMPARE(fixture.clock->nextDue(), std::optional(TestProfile::defaultStart() + 45s));
        // 44,999 ms leaves the request pending; one more millisecond makes exactly 45,000, and the
        // limit itself already counts as expired.
        fixture.clock->advance(44'999ms);
        QVERIFY(!request.done());
        fixture.clock->advance(1ms);
        QVERIFY_THROWS_EXCEPTION(AiTransportTimeout, request.result());
        // Giving up must also close the socket. The server notices that a little later, hence the
        // retrying comparison.
        QTRY_COMPARE(silent.openConnections(), 0);
    }

    void theLimitIsTheTransports_data()
    {
        QTest::addColumn<std::chrono::milliseconds>("delay");
        QTest::addColumn<bool>("answered");
        // The rows stand one millisecond either side of the two-second limit given to the
        // shortened transport.
        QTest::newRow("just in time") << std::chrono::milliseconds(1'999ms) << true;
        QTest::newRow("too late") << std::chrono::milliseconds(2'001ms) << false;
    }

    void theLimitIsTheTransports()
    {
        QFETCH(std::chrono::milliseconds, delay);
        QFETCH(bool, answered);
        TransportFixture fixture;
        IoAiHttpTransport shortened(fixture.clock, 2s);
        fixture.provider.script(FakeAiProvider::completion(QStringLiteral("OK")).delayedBy(delay));
        Started<AiHttpResponse> request(
            shortened.postJson(QUrl(fixture.provider.origin() + QStringLiteral("/chat/completions")), Json::object(), {}));
        // Once the request is recorded, one advance covers the whole delay. For 2,001 ms that
        // passes the limit at 2,000 first, so the timeout wins over the answer.
        QTRY_COMPARE(fixture.provider.requests().size(), 1);
        fixture.clock->advance(delay);
        if (answered) {
            QCOMPARE(request.result().statusCode, 200);
        } else {
            QVERIFY_THROWS_EXCEPTION(AiTransportTimeout, request.result());
        }
    }

    // The limit covers the wait for the response head. The head comes after 30 s, within the 45,
    // and the body then stalls for an hour of fake time without a timeout.
    void readingTheBodyHasNoLimitOfItsOwn()
    {
        TransportFixture fixture;
        // Held by pointer so that the test can destroy this provider while its answer is still
        // unfinished.
        auto provider = std::make_unique<FakeAiProvider>(fixture.clock);
        provider->script(ScriptedAnswer::faulty(ScriptedAnswer::Fault::stallBody).delayedBy(30s));
        Started<AiHttpResponse> request(fixture.post(provider->origin()));
        QTRY_COMPARE(provider->requests().size(), 1);
        fixture.clock->advance(30s);
        // The head arrived: nothing counts down any more.
        QTRY_COMPARE(fixture.clock->activeTimers(), 0);
        fixture.clock->advance(std::chrono::hours(1));
        QVERIFY(!request.done());
        // Taking the provider away breaks the connection, which ends a request that no timer would
        // end.
        provider.reset();
        QVERIFY_THROWS_EXCEPTION(AiTransportException, request.result());
    }
};

CORVADI_TEST(AiHttpTransportIoTest)
#include "ai_http_transport_io_test.moc"
