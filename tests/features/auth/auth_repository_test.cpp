/*
 * Drives sign-in, token renewal, restore and sign-out through the repository and checks the
 * outcome against what a fake cloud server recorded, what the keychain holds and what is in
 * memory. Each test builds a fresh AuthFixture, so no session carries over from one to another.
 * Flows that finish by themselves are awaited. A flow that has to be met midway is held in a
 * Started: the test waits until the browser was opened or a request was counted, then moves the
 * fake clock, delivers a deep link or drops the repository, and reads the result last.
 */
#include "auth_fixture.h"
#include "core/network/auth_exception.h"
#include "core/platform/channel_errors.h"
#include "core/utils/errors.h"
#include "features/auth/oauth/oauth_callback.h"
#include "features/auth/service/ostrel_identity.h"
#include "support/coroutine_runner.h"
#include "support/failure_code.h"
#include "support/test_runner.h"

#include <QTest>
#include <QUrlQuery>

using namespace std::chrono_literals;

namespace {

// Both the code exchange and a renewal post here, so a count on this path adds them up: one
// sign-in followed by one renewal gives 2.
const QString tokenPath = QStringLiteral("/api/auth/oauth2/token");
const QString revokePath = QStringLiteral("/api/auth/oauth2/revoke");

// Keeps order and duplicates but drops the HTTP method, so comparing the result checks the
// sequence of calls and also that nothing extra was sent.
QStringList pathsOf(const QList<RecordedRequest>& requests)
{
    QStringList paths;
    for (const RecordedRequest& request : requests) {
        paths << request.path;
    }
    return paths;
}

} // namespace

class AuthRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void signingInGoesThroughTheBrowserAndKeepsTheTokensApart()
    {
        AuthFixture fixture;
        const OstrelProfile profile = await(fixture.repository->login());
        QCOMPARE(profile, (OstrelProfile{"user-1", "ada@example.com", "a"}));
        QCOMPARE(fixture.browser.opened.size(), 1);
        // The exchange has to come before the profile calls, because they are sent with the access
        // token it yields.
        QCOMPARE(pathsOf(fixture.cloud.server().requests()),
                 (QStringList{"/api/auth/oauth2/authorize", tokenPath, "/v1/bootstrap", "/v1/me", "/api/auth/oauth2/userinfo"}));

        // The access token only in memory, the refresh token only in the keychain.
        const RecordedRequest exchange = fixture.cloud.server().requestsTo("POST", tokenPath).constFirst();
        QVERIFY(fixture.repository->accessToken().has_value());
        // Presence alone would not do: the stored value must also be a token the server accepts,
        // which rules out storing the wrong field of the answer.
        const std::optional<QString> stored = fixture.storedRefreshToken();
        QVERIFY(stored && fixture.cloud.isRefreshTokenActive(*stored));
        QCOMPARE(fixture.service(), QStringLiteral("com.quenlor.corvadi.auth"));
        // A single item shows that the access token was not written to the keychain next to the
        // refresh token.
        QCOMPARE(fixture.keychain.itemCount(), 1);
        QVERIFY(await(fixture.repository->hasRefreshToken()));
        // The state of the authorize page came back and the verifier went only to the token endpoint.
        const QUrlQuery authorize(fixture.browser.opened.constFirst());
        QCOMPARE(QUrlQuery(fixture.browser.delivered.constFirst()).queryItemValue("state"),
                 authorize.queryItemValue("state"));
        QVERIFY(!fixture.browser.opened.constFirst().toString().contains(exchange.formValue("code_verifier")));
    }

    // Without endpoints, login fails with a code while restore quietly reports that there is no
    // session. Neither touches the keychain, not even to read it, and no request leaves.
    void anUnconfiguredBuildRefusesToSignIn()
    {
        AuthFixture fixture(AppEndpoints::resolve({}));
        QCOMPARE(failureCode([&] { await(fixture.repository->login()); }), QStringLiteral("auth_not_configured"));
        QVERIFY(fixture.browser.opened.isEmpty());
        QCOMPARE(await(fixture.repository->restore()), std::nullopt);
        QVERIFY(fixture.keychain.calls.isEmpty());
        QVERIFY(fixture.cloud.server().requests().isEmpty());
    }

    void aBrowserThatCannotOpenEndsTheSignIn()
    {
        AuthFixture fixture;
        fixture.browser.accepts = false;
        QCOMPARE(failureCode([&] { await(fixture.repository->login()); }), QStringLiteral("browser_launch_failed"));
        // The second attempt uses the same repository, which shows that a failed launch leaves no
        // half-open sign-in behind to block the next one.
        fixture.browser.accepts = true;
        QCOMPARE(await(fixture.repository->login()).id, QStringLiteral("user-1"));
    }

    void theCallbackWaitEndsAfter180Seconds()
    {
        AuthFixture fixture;
        // The browser still records the address it was given but brings no callback back, so the
        // login stays waiting until the test ends it.
        fixture.browser.follows = false;
        Started<OstrelProfile> login(fixture.repository->login());
        // Time may move only after the login has got as far as the browser; time advanced earlier
        // would not count towards the callback wait.
        QTRY_COMPARE(fixture.browser.opened.size(), 1);
        // Both sides of the limit are pinned: at 179,999 ms the login is still pending, and one
        // more millisecond makes 180,000 ms and ends it.
        fixture.clock->advance(179'999ms);
        QVERIFY(!login.done());
        fixture.clock->advance(1ms);
        QCOMPARE(failureCode([&] { login.result(); }), QStringLiteral("login_timed_out"));
        // A callback that arrives afterwards is ignored.
        fixture.deepLinks.deliver(QUrl("com.quenlor.corvadi:/oauth/callback?code=late&state=x"));
        // The late code must not be exchanged, since nobody is left to receive the tokens.
        QVERIFY(fixture.cloud.server().requestsTo("POST", tokenPath).isEmpty());
    }

    void cancelEndsOnlyAWaitingSignIn()
    {
        AuthFixture fixture;
        fixture.repository->cancelLogin(); // nothing waits: nothing happens
        fixture.browser.follows = false;
        Started<OstrelProfile> login(fixture.repository->login());
        QTRY_COMPARE(fixture.browser.opened.size(), 1);
        fixture.repository->cancelLogin();
        QCOMPARE(failureCode([&] { login.result(); }), QStringLiteral("login_cancelled"));
        // Cancelling has to remove the timeout as well, otherwise a timer would remain for a login
        // that has already ended.
        QCOMPARE(fixture.clock->activeTimers(), 0);
    }

    // Each row spoils one thing and leaves the rest valid, so the expected code can have just one
    // cause. The forged row has no %1, so the real state never gets into it.
    void badCallbacksEndTheSignIn_data()
    {
        QTest::addColumn<QString>("callback"); // %1: the expected state
        QTest::addColumn<QString>("code");
        QTest::newRow("other path") << "com.quenlor.corvadi:/elsewhere?code=c&state=%1" << "redirect_mismatch";
        QTest::newRow("forged state") << "com.quenlor.corvadi:/oauth/callback?code=c&state=forged" << "state_mismatch";
        QTest::newRow("no code") << "com.quenlor.corvadi:/oauth/callback?state=%1" << "missing_code";
    }

    void badCallbacksEndTheSignIn()
    {
        QFETCH(QString, callback);
        QFETCH(QString, code);
        AuthFixture fixture;
        fixture.browser.follows = false;
        Started<OstrelProfile> login(fixture.repository->login());
        QTRY_COMPARE(fixture.browser.opened.size(), 1);
        // The state is made anew by the login and can be read only from the opened address, hence
        // after the wait above.
        const QString state = QUrlQuery(fixture.browser.opened.constFirst()).queryItemValue("state");
        fixture.deepLinks.deliver(QUrl(callback.replace("%1", state)));
        QCOMPARE(failureCode([&] { login.result(); }), code);
        // The callback is checked before its code is used: a rejected one costs no token request.
        QVERIFY(fixture.cloud.server().requestsTo("POST", tokenPath).isEmpty());
    }

    // The browser follows the redirect here, and the callback carries an error instead of a code.
    // The caller sees the repository's own code, authorization_failed, and not the server's
    // access_denied.
    void anErrorRedirectFailsTheSignIn()
    {
        AuthFixture fixture;
        fixture.cloud.setAuthorizeError(QStringLiteral("access_denied"));
        QCOMPARE(failureCode([&] { await(fixture.repository->login()); }), QStringLiteral("authorization_failed"));
        QVERIFY(fixture.cloud.server().requestsTo("POST", tokenPath).isEmpty());
    }

    // A callback that arrives early must not be kept for later. If the next login picked it up, it
    // would fail on the foreign state instead of finishing with its one exchange.
    void callbacksWithoutAWaitingSignInAreIgnored()
    {
        AuthFixture fixture;
        fixture.deepLinks.deliver(QUrl("com.quenlor.corvadi:/oauth/callback?code=c&state=s"));
        QCOMPARE(await(fixture.repository->login()).id, QStringLiteral("user-1"));
        QCOMPARE(fixture.cloud.server().requestsTo("POST", tokenPath).size(), 1);
    }

    // The column serves twice: it selects which fault the test sets up and is also the failure
    // code expected from the login.
    void aFailureAfterTheExchangeLeavesNoTokensBehind_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("identity mismatch") << "identity_mismatch";
        QTest::newRow("profile request failed") << "ostrel_request_failed";
    }

    void aFailureAfterTheExchangeLeavesNoTokensBehind()
    {
        QFETCH(QString, failure);
        AuthFixture fixture;
        if (failure == QLatin1String("identity_mismatch")) {
            // The exchange itself succeeds in both cases, so tokens already exist when the sign-in
            // fails. Here the cloud reports a different user; in the other case the first profile
            // call gets a 500.
            fixture.cloud.setCurrentUserOverride(QStringLiteral("someone-else"));
        } else {
            fixture.cloud.server().script("POST", "/v1/bootstrap", ScriptedAnswer::empty(500));
        }
        QCOMPARE(failureCode([&] { await(fixture.repository->login()); }), failure);
        QVERIFY(!fixture.repository->accessToken());
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
        // The new refresh token is revoked at the server, without the sign-in waiting for it.
        QTRY_COMPARE(fixture.cloud.server().count("POST", revokePath), 1);
        // The failed login hands no token to the caller, so the test learns which one was issued
        // from the revocation request.
        const QString issued = fixture.cloud.server().requestsTo("POST", revokePath).constFirst().formValue("token");
        QVERIFY(!issued.isEmpty());
        QVERIFY(!fixture.cloud.isRefreshTokenActive(issued));
    }

    // The channel's exception reaches the caller with its own type. The refresh token could not be
    // stored, yet the server has issued it, so it still has to be revoked.
    void aKeychainFailureDuringSignInPropagatesAndCleansUp()
    {
        AuthFixture fixture;
        fixture.keychain.failEvery(QStringLiteral("write"));
        QVERIFY_THROWS_EXCEPTION(ChannelError, await(fixture.repository->login()));
        QVERIFY(!fixture.repository->accessToken());
        QTRY_COMPARE(fixture.cloud.server().count("POST", revokePath), 1);
    }

    void renewalIsSingleFlight()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        // The delay keeps the renewal in flight long enough for a third caller to join. The answer
        // has no refresh_token, so the stored one must survive for the later renewal to succeed.
        fixture.cloud.server().script("POST", tokenPath,
                                      ScriptedAnswer::json(200, Json{{"access_token", "at-new"}}).delayedBy(1s));
        Started<bool> first(fixture.repository->refreshAccessToken());
        Started<bool> second(fixture.repository->refreshAccessToken());
        QTRY_COMPARE(fixture.cloud.server().count("POST", tokenPath), 1);
        // This caller arrives after the request has been sent, unlike the second, and must still
        // share the answer instead of sending its own.
        Started<bool> third(fixture.repository->refreshAccessToken());
        fixture.clock->advance(1s);
        QVERIFY(first.result());
        QVERIFY(second.result());
        QVERIFY(third.result());
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 1);
        QCOMPARE(fixture.repository->accessToken(), std::optional(QStringLiteral("at-new")));

        // Once it has finished, the next renewal asks again.
        QVERIFY(await(fixture.repository->refreshAccessToken()));
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 2);
    }

    void everyCallerOfOneRenewalSharesItsFailure()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::empty(503));
        Started<bool> first(fixture.repository->refreshAccessToken());
        Started<bool> second(fixture.repository->refreshAccessToken());
        // A failure to reach the service is thrown, whereas false means that there is no session
        // to renew. Both callers must get the exception, and the count below shows that the second
        // did not retry.
        QCOMPARE(failureCode([&] { first.result(); }), QStringLiteral("network_unavailable"));
        QCOMPARE(failureCode([&] { second.result(); }), QStringLiteral("network_unavailable"));
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 1);
    }

    void renewalRotatesOrKeepsTheRefreshToken()
    {
        for (const bool rotates : {true, false}) {
            AuthFixture fixture;
            fixture.cloud.setRotatesRefreshTokens(rotates);
            const QString earlier = fixture.signedInEarlier();
            QVERIFY(await(fixture.repository->refreshAccessToken()));
            const std::optional<QString> stored = fixture.storedRefreshToken();
            QVERIFY(stored);
            // With rotation the stored token must differ from the earlier one, without it they
            // must be equal, and one comparison covers both passes of the loop.
            QCOMPARE(*stored == earlier, !rotates);
            QVERIFY(fixture.cloud.isRefreshTokenActive(*stored));
        }
    }

    // These answers settle the matter, so the session is dropped: a 400 even when the error is not
    // invalid_grant, and a 200 that carries no access_token. Compare the rows of
    // transientRenewalFailuresKeepTheSession, where the token may still be good.
    void aRefusedRenewalForgetsTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("invalid_grant") << 400 << QByteArray(R"({"error":"invalid_grant"})");
        QTest::newRow("unknown error") << 400 << QByteArray(R"({"error":"invalid_scope"})");
        QTest::newRow("no access token") << 200 << QByteArray(R"({"token_type":"Bearer"})");
    }

    void aRefusedRenewalForgetsTheSession()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        AuthFixture fixture;
        fixture.signedInEarlier();
        // A successful renewal first puts an access token in memory, so the check after the
        // refusal proves that it was cleared and not merely absent from the start.
        await(fixture.repository->refreshAccessToken());
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::text(status, body, "application/json"));
        QVERIFY(!await(fixture.repository->refreshAccessToken()));
        QVERIFY(!fixture.repository->accessToken());
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
    }

    // The 429 row matters most: it is a 4xx with an error body, like a refusal, and must
    // nevertheless leave the user signed in.
    void transientRenewalFailuresKeepTheSession_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("server error") << ScriptedAnswer::empty(502);
        QTest::newRow("rate limited") << ScriptedAnswer::json(429, Json{{"error", "rate_limited"}});
        QTest::newRow("dropped") << ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection);
    }

    void transientRenewalFailuresKeepTheSession()
    {
        QFETCH(ScriptedAnswer, answer);
        AuthFixture fixture;
        const QString earlier = fixture.signedInEarlier();
        await(fixture.repository->refreshAccessToken());
        const std::optional<QString> accessToken = fixture.repository->accessToken();
        // Read after the first renewal, because that renewal may already have replaced the token
        // the fixture started with.
        const std::optional<QString> stored = fixture.storedRefreshToken();
        fixture.cloud.server().script("POST", tokenPath, answer);
        QCOMPARE(failureCode([&] { await(fixture.repository->refreshAccessToken()); }),
                 QStringLiteral("network_unavailable"));
        QCOMPARE(fixture.repository->accessToken(), accessToken);
        QCOMPARE(fixture.storedRefreshToken(), stored);
        Q_UNUSED(earlier);
    }

    void anExpiredAccessTokenIsRenewedOnceByTheApiClient()
    {
        AuthFixture fixture;
        await(fixture.repository->login());
        const std::optional<QString> before = fixture.repository->accessToken();
        // The tokens expire at the cloud while the repository still holds its copy, so it is the
        // refused request that sets off the renewal, not a local check of the time.
        fixture.cloud.expireAccessTokens();
        QCOMPARE(await(ostrel_identity::currentUser(fixture.api)).id, QStringLiteral("user-1"));
        QVERIFY(fixture.repository->accessToken() != before);
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 2); // the exchange, then one renewal
        QCOMPARE(fixture.cloud.server().count("GET", "/v1/me"), 3);    // sign-in, refused, repeated
    }

    // Having nothing to renew is an ordinary false, not an exception, and is decided without a
    // request.
    void renewalWithoutAStoredTokenIsFalse()
    {
        AuthFixture fixture;
        QVERIFY(!await(fixture.repository->refreshAccessToken()));
        QVERIFY(fixture.cloud.server().requests().isEmpty());
    }

    // Only the refresh token outlives a restart, so restore first renews with it and then asks for
    // the profile using the new access token.
    void restoreLoadsTheProfileFromTheStoredToken()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        const std::optional<OstrelProfile> profile = await(fixture.repository->restore());
        QCOMPARE(profile, std::optional(OstrelProfile{"user-1", "ada@example.com", "a"}));
        QVERIFY(fixture.repository->accessToken());
    }

    void restoreWithoutASessionSendsNothing()
    {
        AuthFixture fixture;
        QCOMPARE(await(fixture.repository->restore()), std::nullopt);
        QVERIFY(fixture.cloud.server().requests().isEmpty());
    }

    // A refused token ends in "no session" instead of a failure, and deleting it keeps the next
    // start from trying it again.
    void restoreWithARevokedTokenForgetsIt()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        fixture.cloud.revokeAllRefreshTokens();
        QCOMPARE(await(fixture.repository->restore()), std::nullopt);
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
    }

    void restoreOfflinePassesTheNetworkFailureOn()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        fixture.cloud.server().script("POST", tokenPath, ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer));
        Started<std::optional<OstrelProfile>> restore(fixture.repository->restore());
        QTRY_COMPARE(fixture.cloud.server().count("POST", tokenPath), 1);
        // Twenty seconds of fake time are enough to end the unanswered request. The refresh token
        // must survive this, so that a later restore can succeed once the network is back.
        fixture.clock->advance(20s);
        QCOMPARE(failureCode([&] { restore.result(); }), QStringLiteral("network_unavailable"));
        QVERIFY(fixture.storedRefreshToken());
    }

    void restoreRenewsAgainWhenTheProfileCallsMeetAnExpiredToken()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        // The scripted 401 serves a single request. Restore has by then renewed once, the refusal
        // causes a second renewal, and the repeated call succeeds, which makes two token requests.
        fixture.cloud.server().script("POST", "/v1/bootstrap", ScriptedAnswer::empty(401));
        QVERIFY(await(fixture.repository->restore()));
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 2);
    }

    void signOutClearsLocallyBeforeItRevokes()
    {
        AuthFixture fixture;
        await(fixture.repository->login());
        // Copied before signing out, because afterwards the keychain no longer has the token to
        // compare with the revoked one.
        const QString stored = *fixture.storedRefreshToken();
        // Three states are needed: empty means that the revocation route was never called, which a
        // plain false could not be told apart from.
        std::optional<bool> storedWhileRevoking;
        // The handler looks into the keychain at the moment the revocation arrives, which shows
        // the order of the two steps and not just their final result.
        fixture.cloud.server().route("POST", revokePath, [&](const RecordedRequest&) {
            storedWhileRevoking = fixture.storedRefreshToken().has_value();
            return ScriptedAnswer::empty(200);
        });
        await(fixture.repository->logout());
        QVERIFY(!fixture.repository->accessToken());
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
        QCOMPARE(storedWhileRevoking, std::optional(false));
        QCOMPARE(fixture.cloud.server().requestsTo("POST", revokePath).constFirst().formValue("token"), stored);
    }

    void signOutWithoutATokenRevokesNothing()
    {
        AuthFixture fixture;
        await(fixture.repository->logout());
        QVERIFY(fixture.cloud.server().requests().isEmpty());
    }

    void aFailedRevocationStillSignsOut_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("server error") << ScriptedAnswer::empty(500);
        QTest::newRow("dropped") << ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection);
        QTest::newRow("never answers") << ScriptedAnswer::faulty(ScriptedAnswer::Fault::neverAnswer);
    }

    void aFailedRevocationStillSignsOut()
    {
        QFETCH(ScriptedAnswer, answer);
        AuthFixture fixture;
        fixture.signedInEarlier();
        fixture.cloud.server().script("POST", revokePath, answer);
        Started<void> logout(fixture.repository->logout());
        QTRY_COMPARE(fixture.cloud.server().count("POST", revokePath), 1);
        // Needed by the row that never answers; the other two end without the clock, and the extra
        // time does not alter their outcome.
        fixture.clock->advance(20s);
        // Reading the result would rethrow a failure, so getting past this line is itself the
        // check that signing out succeeded.
        logout.result();
        QCOMPARE(fixture.storedRefreshToken(), std::nullopt);
    }

    // As the local delete comes first, its failure stops the sign-out before the revocation, and
    // the token still in the keychain is not revoked.
    void aKeychainFailureDuringSignOutPropagates()
    {
        AuthFixture fixture;
        fixture.signedInEarlier();
        fixture.keychain.failEvery(QStringLiteral("delete"));
        QVERIFY_THROWS_EXCEPTION(ChannelError, await(fixture.repository->logout()));
        QVERIFY(fixture.cloud.server().requests().isEmpty());
    }

    void aSignInOutlivedByItsRepositoryEnds()
    {
        AuthFixture fixture;
        fixture.browser.follows = false;
        Started<OstrelProfile> login(fixture.repository->login());
        QTRY_COMPARE(fixture.browser.opened.size(), 1);
        // The repository goes away while its login is suspended. The pending login must end with
        // an error of its own instead of hanging or resuming into a destroyed object.
        fixture.repository.reset();
        QVERIFY_THROWS_EXCEPTION(StateError, login.result());
    }

    // Disposing cuts off the deep links but does not end a login that is already waiting. The
    // callback carries the right state and would otherwise be accepted, so the timeout as outcome
    // shows that it did not arrive.
    void afterDisposeDeepLinksNoLongerArrive()
    {
        AuthFixture fixture;
        fixture.browser.follows = false;
        Started<OstrelProfile> login(fixture.repository->login());
        QTRY_COMPARE(fixture.browser.opened.size(), 1);
        fixture.repository->dispose();
        const QString state = QUrlQuery(fixture.browser.opened.constFirst()).queryItemValue("state");
        fixture.deepLinks.deliver(QUrl("com.quenlor.corvadi:/oauth/callback?code=c&state=" + state));
        fixture.clock->advance(AuthRepository::callbackTimeout);
        QCOMPARE(failureCode([&] { login.result(); }), QStringLiteral("login_timed_out"));
    }
};

CORVADI_TEST(AuthRepositoryTest)
#include "auth_repository_test.moc"
