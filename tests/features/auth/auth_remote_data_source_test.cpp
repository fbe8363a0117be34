/*
 * Checks the HTTP side of signing in: the authorize address, the token and revoke forms, and how
 * answers become tokens, failure codes or an account label. Tests script the fake cloud's answer
 * first, make one call on the data source, then look at the result and often at the recorded
 * request. Token and revoke calls report trouble as failures, whereas the account label falls back
 * to a default. Time-outs are reached by moving a fake clock once the request has arrived.
 */
#include "auth_fixture.h"
#include "core/network/auth_exception.h"
#include "support/coroutine_runner.h"
#include "support/failure_code.h"
#include "support/test_runner.h"

#include <QTest>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

const QString tokenPath = QStringLiteral("/api/auth/oauth2/token");

// Keeps the order of the fields and drops their values, so a test can compare the layout of a form
// without repeating what it holds.
QStringList namesOf(const FormFields& fields)
{
    QStringList names;
    for (const auto& [name, value] : fields) {
        names << name;
    }
    return names;
}

} // namespace

class AuthRemoteDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void theAuthorizeAddressCarriesItsQueryInOrder()
    {
        AuthFixture fixture;
        // The "+" and "/" are there to show that reserved characters survive the trip through the
        // query.
        const QUrl url = fixture.remote.authorizeUri("chal+lenge", "st/ate");
        QCOMPARE(url.adjusted(QUrl::RemoveQuery).toString(), fixture.cloud.baseUrl() + "/api/auth/oauth2/authorize");
        // QUrlQuery leaves a "+" as it is and does not turn it into a space, so decoding gives
        // back the original text.
        const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        const FormFields expected{
            {"response_type", "code"},
            {"client_id", FakeCloud::clientId},
            {"redirect_uri", "com.quenlor.corvadi:/oauth/callback"},
            {"state", "st/ate"},
            {"code_challenge", "chal+lenge"},
            {"code_challenge_method", "S256"},
            {"scope", "openid profile email offline_access"},
            {"resource", fixture.cloud.baseUrl()},
        };
        // Compared as a list of pairs, so a missing, additional or reordered parameter fails the
        // test.
        QCOMPARE(FormFields(items.begin(), items.end()), expected);
        // "+" travels encoded, so no server reads it as a space.
        QVERIFY(url.query(QUrl::FullyEncoded).contains("chal%2Blenge"));
    }

    void tokenRequestsSendTheirFormsInOrder()
    {
        AuthFixture fixture;
        // One scripted answer for each of the two requests below.
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::json(200, Json{{"access_token", "at"}}));
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::json(200, Json{{"access_token", "at"}}));
        await(fixture.remote.exchangeCode("co+de", "veri/fier"));
        // The space and the "+" must arrive as different characters: the body carries them as %20
        // and %2B.
        await(fixture.remote.refresh("re fresh+token"));
        const QList<RecordedRequest> sent = fixture.cloud.server().requestsTo("POST", tokenPath);
        QCOMPARE(sent.size(), 2);
        for (const RecordedRequest& request : sent) {
            QCOMPARE(request.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        }
        QCOMPARE(namesOf(sent[0].form()),
                 (QStringList{"grant_type", "code", "redirect_uri", "client_id", "code_verifier", "resource"}));
        QCOMPARE(sent[0].formValue("grant_type"), QStringLiteral("authorization_code"));
        QCOMPARE(sent[0].formValue("code"), QStringLiteral("co+de"));
        QCOMPARE(sent[0].formValue("code_verifier"), QStringLiteral("veri/fier"));
        QCOMPARE(sent[0].formValue("resource"), fixture.cloud.baseUrl());
        // A renewal has no redirect address and no code verifier; those belong to the exchange of
        // an authorization code.
        QCOMPARE(namesOf(sent[1].form()), (QStringList{"grant_type", "refresh_token", "client_id", "resource"}));
        QCOMPARE(sent[1].formValue("refresh_token"), QStringLiteral("re fresh+token"));
        // Every reserved character is percent-encoded in the raw body.
        QVERIFY(sent[1].body.contains("refresh_token=re%20fresh%2Btoken&"));
    }

    void tokenAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("refreshToken"); // "(none)" when absent
        QTest::newRow("both tokens") << QByteArray(R"({"access_token":"at","refresh_token":"rt"})") << "rt";
        QTest::newRow("no refresh token") << QByteArray(R"({"access_token":"at"})") << "(none)";
        // An empty or numeric refresh token counts as none and does not spoil the answer, since
        // the access token is usable.
        QTest::newRow("empty refresh token") << QByteArray(R"({"access_token":"at","refresh_token":""})") << "(none)";
        QTest::newRow("numeric refresh token") << QByteArray(R"({"access_token":"at","refresh_token":5})") << "(none)";
    }

    void tokenAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, refreshToken);
        AuthFixture fixture;
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::text(200, body, "application/json"));
        // With no new refresh token in the answer, the result says so; the old one that was sent
        // is not filled in.
        const OAuthTokens tokens = await(fixture.remote.refresh("rt-old"));
        QCOMPARE(tokens.accessToken, QStringLiteral("at"));
        QCOMPARE(tokens.refreshToken.value_or("(none)"), refreshToken);
    }

    void tokenFailuresMapToCodes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        // A status of 200 is not enough: without a non-empty access token in a JSON object the
        // answer is invalid.
        QTest::newRow("200 without access token") << 200 << QByteArray(R"({"token_type":"Bearer"})")
                                                  << "token_response_invalid";
        QTest::newRow("200 with empty access token") << 200 << QByteArray(R"({"access_token":""})")
                                                     << "token_response_invalid";
        QTest::newRow("200 array") << 200 << QByteArray("[]") << "token_response_invalid";
        // In the raw string, \r\n is a JSON escape that becomes a real line break once parsed.
        // Such a token in an Authorization header would start another header line.
        QTest::newRow("200 access token with a line break")
            << 200 << QByteArray(R"({"access_token":"at\r\nx-extra: 1"})") << "token_response_invalid";
        QTest::newRow("200 access token with DEL") << 200 << QByteArray(R"({"access_token":"a\u007ft"})")
                                                   << "token_response_invalid";
        // The refresh token is held to the same rule, even though the access token beside it is
        // fine. The NUL is written as an escape, so the body is not cut short.
        QTest::newRow("200 refresh token with NUL")
            << 200 << QByteArray(R"({"access_token":"at","refresh_token":"r\u0000t"})") << "token_response_invalid";
        // Not a raw string, so \xff is a single byte, one that UTF-8 does not allow anywhere.
        QTest::newRow("200 access token not UTF-8") << 200 << QByteArray("{\"access_token\":\"a\xfft\"}")
                                                    << "token_response_invalid";
        // \xc3 opens a two-byte character in UTF-8, but a quote follows, so the sequence is
        // broken.
        QTest::newRow("200 refresh token not UTF-8")
            << 200 << QByteArray("{\"access_token\":\"at\",\"refresh_token\":\"r\xc3\"}") << "token_response_invalid";
        // A 401 means `invalid_grant` unless the body names a revoking code, which is then kept,
        // as in the next row.
        QTest::newRow("401 non-revoking") << 401 << QByteArray(R"({"error":"invalid_client"})") << "invalid_grant";
        QTest::newRow("401 revoked") << 401 << QByteArray(R"({"error":"revoked"})") << "revoked";
        QTest::newRow("400 keeps the server's code") << 400 << QByteArray(R"({"error":"invalid_scope"})")
                                                     << "invalid_scope";
        QTest::newRow("400 invalid_grant") << 400 << QByteArray(R"({"error":"invalid_grant"})") << "invalid_grant";
        // A 400 passes on the server's code if that is non-empty text. Other bodies get the
        // general `token_request_failed`.
        QTest::newRow("400 not JSON") << 400 << QByteArray("<html>") << "token_request_failed";
        QTest::newRow("400 empty error") << 400 << QByteArray(R"({"error":""})") << "token_request_failed";
        QTest::newRow("400 numeric error") << 400 << QByteArray(R"({"error":3})") << "token_request_failed";
        // 408, 429 and the 5xx statuses count as passing trouble, so the session is not given up.
        // A revoking code in the body outweighs the status: 429 with "slow_down" is a network
        // failure, 429 with "invalid_token" is not.
        QTest::newRow("408") << 408 << QByteArray() << "network_unavailable";
        QTest::newRow("429 rate limited") << 429 << QByteArray(R"({"error":"slow_down"})") << "network_unavailable";
        QTest::newRow("429 revoking code kept") << 429 << QByteArray(R"({"error":"invalid_token"})") << "invalid_token";
        QTest::newRow("503 empty") << 503 << QByteArray() << "network_unavailable";
        QTest::newRow("503 revoked") << 503 << QByteArray(R"({"error":"revoked"})") << "revoked";
        QTest::newRow("500 unauthorized") << 500 << QByteArray(R"({"error":"unauthorized"})") << "unauthorized";
        QTest::newRow("302 is a status, not a redirect") << 302 << QByteArray() << "token_request_failed";
    }

    void tokenFailuresMapToCodes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        AuthFixture fixture;
        ScriptedAnswer answer = ScriptedAnswer::text(status, body, "application/json");
        // Sent with every row, though it matters for the 302: it points back at the token
        // endpoint, so a followed redirect would show up as a second request.
        answer.headers.append({"location", fixture.cloud.baseUrl().toUtf8() + tokenPath.toUtf8()});
        fixture.cloud.server().script("POST", tokenPath, answer);
        QCOMPARE(failureCode([&] { await(fixture.remote.refresh("rt")); }), code);
        // One request in total: no redirect is followed and no failure is retried inside the data
        // source.
        QCOMPARE(fixture.cloud.server().requests().size(), 1);
    }

    void aTokenAnswerThatIsNotJsonIsAFormatError()
    {
        AuthFixture fixture;
        // Unlike "[]", which is JSON of the wrong shape, this body cannot be parsed, so the
        // parser's own error reaches the caller in place of a code.
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::text(200, "access_token=at"));
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, await(fixture.remote.exchangeCode("c", "v")));
    }

    void theFailureBodyIsReadInItsDeclaredCharset()
    {
        AuthFixture fixture;
        // In Latin-1 the ß is the single byte 0xDF, which is not valid UTF-8 before a quote. The
        // code comes out right only if the declared charset is used.
        const QByteArray latin1 = QStringLiteral(R"({"error":"zu_groß"})").toLatin1();
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::text(400, latin1, "application/json; charset=iso-8859-1"));
        QCOMPARE(failureCode([&] { await(fixture.remote.refresh("rt")); }), QStringLiteral("zu_groß"));
    }

    void tokenRequestsWaitTwentySecondsAtMost_data()
    {
        // Stored as an int, since the enum is not declared as a metatype here; the test casts it
        // back.
        QTest::addColumn<int>("fault");
        QTest::newRow("never answers") << int(ScriptedAnswer::Fault::neverAnswer);
        // The headers arrive but the body does not end, so the limit has to cover reading the body
        // too.
        QTest::newRow("stalls in the body") << int(ScriptedAnswer::Fault::stallBody);
    }

    void tokenRequestsWaitTwentySecondsAtMost()
    {
        QFETCH(int, fault);
        AuthFixture fixture;
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::faulty(ScriptedAnswer::Fault(fault)));
        Started<OAuthTokens> refresh(fixture.remote.refresh("rt"));
        // Moving the clock before the request is out could miss its time-out.
        QTRY_COMPARE(fixture.cloud.server().requests().size(), 1);
        fixture.clock->advance(20s);
        QCOMPARE(failureCode([&] { refresh.result(); }), QStringLiteral("network_unavailable"));
    }

    void aDroppedTokenRequestIsANetworkFailure()
    {
        AuthFixture fixture;
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection));
        QCOMPARE(failureCode([&] { await(fixture.remote.refresh("rt")); }), QStringLiteral("network_unavailable"));
    }

    void revocation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code"); // empty: done
        QTest::newRow("200") << 200 << "";
        QTest::newRow("400") << 400 << "";
        // The border lies at 500: with 499 the revocation counts as done, with 500 it fails.
        QTest::newRow("499") << 499 << "";
        QTest::newRow("500") << 500 << "revoke_failed";
        QTest::newRow("503") << 503 << "revoke_failed";
    }

    void revocation()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        AuthFixture fixture;
        fixture.cloud.server().script("POST", "/api/auth/oauth2/revoke", ScriptedAnswer::empty(status));
        // Either branch checks the row. A call that succeeds needs an empty expected code, and one
        // that throws must carry the expected code.
        try {
            await(fixture.remote.revoke("rt+1"));
            QVERIFY(code.isEmpty());
        } catch (const AuthException& error) {
            QCOMPARE(error.code(), code);
        }
        // Read after both outcomes, so the form is checked for refused revocations as well.
        const RecordedRequest sent = fixture.cloud.server().requests().constLast();
        QCOMPARE(sent.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(sent.form(), (FormFields{{"token", "rt+1"}, {"token_type_hint", "refresh_token"}, {"client_id", FakeCloud::clientId}}));
    }

    void revocationIsBoundedToo()
    {
        AuthFixture fixture;
        fixture.cloud.server().script("POST", "/api/auth/oauth2/revoke", ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer));
        Started<void> revoke(fixture.remote.revoke("rt"));
        QTRY_COMPARE(fixture.cloud.server().requests().size(), 1);
        // The same 20 s limit as for tokens; a server that stays silent cannot hold up a sign-out
        // for longer.
        fixture.clock->advance(20s);
        QCOMPARE(failureCode([&] { revoke.result(); }), QStringLiteral("network_unavailable"));
    }

    void accountLabels_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("avatarLabel");
        // The e-mail wins over the name and loses its outer spaces. The avatar label is the first
        // character of the displayed text, here "k".
        QTest::newRow("e-mail and name") << 200 << QByteArray(R"({"email":" kai@example.com ","name":"Kai"})")
                                         << "kai@example.com" << "k";
        // An e-mail that is not text is skipped, and the name takes its place.
        QTest::newRow("name only") << 200 << QByteArray(R"({"email":7,"name":"李四"})") << "李四" << "李";
        QTest::newRow("nothing usable") << 200 << QByteArray(R"({"sub":"u1"})") << "账号" << "账";
        QTest::newRow("not an object") << 200 << QByteArray(R"(["kai@example.com"])") << "账号" << "账";
        // The body holds a good e-mail, but the status decides first, so the default label is
        // used.
        QTest::newRow("server error") << 500 << QByteArray(R"({"email":"kai@example.com"})") << "账号" << "账";
        QTest::newRow("unauthorized") << 401 << QByteArray() << "账号" << "账";
    }

    void accountLabels()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, displayName);
        QFETCH(QString, avatarLabel);
        AuthFixture fixture;
        fixture.cloud.server().script("GET", "/api/auth/oauth2/userinfo", ScriptedAnswer::text(status, body, "application/json"));
        // Awaited without a catch: even for the 401 and 500 rows the call must return a label and
        // not throw.
        const AccountLabel label = await(fixture.remote.accountLabel("at+1"));
        QCOMPARE(label, (AccountLabel{displayName, avatarLabel}));
        const RecordedRequest sent = fixture.cloud.server().requests().constLast();
        // A header is not a form, so the "+" of the token is sent as it is.
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer at+1"));
        QCOMPARE(sent.header("accept"), QByteArray("application/json"));
    }

    void anUnansweredUserinfoFallsBack()
    {
        AuthFixture fixture;
        fixture.cloud.server().script("GET", "/api/auth/oauth2/userinfo", ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer));
        Started<AccountLabel> label(fixture.remote.accountLabel("at"));
        QTRY_COMPARE(fixture.cloud.server().requests().size(), 1);
        fixture.clock->advance(20s);
        // The time-out that is a failure for tokens and revocation ends here in the default label,
        // so a missing label does not stop a sign-in.
        QCOMPARE(label.result(), AccountLabel::fallback());
    }
};

CORVADI_TEST(AuthRemoteDataSourceTest)
#include "auth_remote_data_source_test.moc"
