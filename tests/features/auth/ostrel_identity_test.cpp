/*
 * Drives the API client and the identity calls built on it against a scripted HTTP server, and
 * checks both what is sent and which failure comes out. Tokens, renewal and transport faults are
 * tried through a bare request as well as an identity call, since both share the client. The shape
 * of the answer is judged by the identity calls themselves, so those cases go through them alone.
 */
#include "core/network/api_client_fixture.h"
#include "core/network/ostrel_api_client.h"
#include "features/auth/service/ostrel_identity.h"
#include "support/coroutine_runner.h"
#include "support/failure_code.h"
#include "support/test_runner.h"

#include <QTest>

// The identity calls of the sign-in over the API client: its token, renewal and transport, and
// their own reading of the answer.
class OstrelIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void withoutATokenNothingIsSent()
    {
        // An absent token and an empty one count as the same thing: neither may go out as a bearer
        // header with nothing in it.
        for (const std::optional<QString>& token : {std::optional<QString>(), std::optional(QString())}) {
            ApiFixture fixture;
            fixture.token = token;
            QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/me")); }),
                     QStringLiteral("missing_access_token"));
            QCOMPARE(failureCode([&] { await(ostrel_identity::bootstrap(fixture.client)); }), QStringLiteral("missing_access_token"));
            // The failure has to come before the transport: neither of the two calls may have
            // reached the server.
            QVERIFY(fixture.server.requests().isEmpty());
        }
    }

    void unauthorizedTwiceIsAnExpiredSession()
    {
        ApiFixture fixture;
        // Answers 401 however often it is asked, so the request repeated after the renewal is
        // refused as well.
        fixture.server.route("GET", "/v1/me", [](const RecordedRequest&) { return ScriptedAnswer::empty(401); });
        QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/me")); }), QStringLiteral("session_expired"));
        QCOMPARE(failureCode([&] { await(ostrel_identity::currentUser(fixture.client)); }), QStringLiteral("session_expired"));
        // Each call sends its request, gets 401, renews once, sends again, gets 401 and gives up.
        // Two calls make 2 renewals and 4 requests; a client that kept renewing would exceed both.
        QCOMPARE(fixture.renewals, 2);
        QCOMPARE(fixture.server.requests().size(), 4);
    }

    void identityCalls()
    {
        ApiFixture fixture;
        // A 201 counts as success just like a 200, and the answer carries nothing but the id.
        fixture.server.script("POST", "/v1/bootstrap", ScriptedAnswer::json(201, Json{{"user", {{"id", "user-1"}}}}));
        const OstrelProfile profile = await(ostrel_identity::bootstrap(fixture.client));
        // With neither e-mail nor name in the answer, the display name and the avatar label fall
        // back to their fixed texts.
        QCOMPARE(profile, (OstrelProfile{"user-1", "账号", "账"}));
        const RecordedRequest sent = fixture.server.requests().constLast();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer at-1"));
        QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
        QVERIFY(sent.header("accept").isEmpty() || sent.header("accept") == "*/*");
        // The content type is announced as JSON even though this POST has no body.
        QVERIFY(sent.body.isEmpty());
    }

    void identityFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Three kinds of failure are told apart: valid JSON of the wrong shape, text that is not
        // JSON at all, and a status that is not a success.
        QTest::addColumn<QString>("code"); // empty: a JSON format error
        QTest::newRow("id is a number") << 200 << QByteArray(R"({"user":{"id":7}})") << "ostrel_response_invalid";
        QTest::newRow("no user") << 200 << QByteArray(R"({"id":"user-1"})") << "ostrel_response_invalid";
        QTest::newRow("user is a string") << 200 << QByteArray(R"({"user":"user-1"})") << "ostrel_response_invalid";
        QTest::newRow("array") << 200 << QByteArray("[]") << "ostrel_response_invalid";
        // Empty text is not a JSON document, so this fails in the parser and not in the check of
        // the shape.
        QTest::newRow("empty body") << 200 << QByteArray() << "";
        QTest::newRow("not JSON") << 200 << QByteArray("ok") << "";
        // The body would make a valid profile, so only the status can cause the failure: it is
        // judged before the body is used.
        QTest::newRow("server error") << 500 << QByteArray(R"({"user":{"id":"user-1"}})") << "ostrel_request_failed";
        // Unlike a 401, a 403 does not end as an expired session.
        QTest::newRow("forbidden") << 403 << QByteArray() << "ostrel_request_failed";
        QTest::newRow("redirect") << 302 << QByteArray() << "ostrel_request_failed";
    }

    void identityFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        ApiFixture fixture;
        fixture.server.script("GET", "/v1/me", ScriptedAnswer::text(status, body, "application/json"));
        if (code.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(JsonFormatError, await(ostrel_identity::currentUser(fixture.client)));
        } else {
            QCOMPARE(failureCode([&] { await(ostrel_identity::currentUser(fixture.client)); }), code);
        }
    }

    void droppedOrRefusedConnectionsAreNetworkFailures()
    {
        ApiFixture fixture;
        fixture.server.script("GET", "/v1/me", ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection));
        QCOMPARE(failureCode([&] { await(fixture.client.request("GET", "/v1/me")); }),
                 QStringLiteral("network_unavailable"));

        // Nobody listens on the port of a closed server.
        QString closedAddress;
        {
            // The server lives only in this block. Its address is copied out first, and after the
            // closing brace it names a port that was really in use but no longer has a listener.
            FakeHttpServer closed(fixture.clock);
            closedAddress = closed.baseUrl();
        }
        // Here the connection is never made, while above it was made and then dropped; both end in
        // the same code.
        ApiFixture refused(closedAddress);
        QCOMPARE(failureCode([&] { await(ostrel_identity::currentUser(refused.client)); }), QStringLiteral("network_unavailable"));
    }
};

CORVADI_TEST(OstrelIdentityTest)
#include "ostrel_identity_test.moc"
