/*
 * Checks the parts of the OAuth sign-in that need neither network nor browser: the generated
 * verifier, challenge and state, the comparison of two strings, and the parsing of the callback
 * address. The larger checks are tables, where a _data method supplies the rows and the method of
 * the same name runs once for each. For callbacks the rows also fix which failure is reported when
 * several things are wrong at once.
 */
#include "features/auth/oauth/oauth_callback.h"
#include "features/auth/oauth/pkce.h"
#include "support/test_runner.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QString redirectUri = QStringLiteral("com.quenlor.corvadi:/oauth/callback");
// Has the 22 characters of a generated state and contains both `-` and `_`, the two signs that set
// base64url apart from plain base64.
const QString state = QStringLiteral("s7aTe-_Zq0bT5yLmY1kQ3w");

} // namespace

class OAuthTest : public QObject {
    Q_OBJECT

private slots:
    void verifierChallengeAndStateHaveTheirShape()
    {
        const QRegularExpression base64Url(QStringLiteral("^[A-Za-z0-9_-]+$"));
        const PkcePair pkce = createPkce();
        const QString oauthState = createOAuthState();
        // Unpadded base64url carries 6 bits a character: 32 bytes are 256 bits and need 43
        // characters, 16 bytes are 128 bits and need 22. A SHA-256 digest has 32 bytes, hence the
        // length of the challenge.
        QCOMPARE(pkce.verifier.size(), 43);
        QCOMPARE(pkce.challenge.size(), 43);
        QCOMPARE(oauthState.size(), 22);
        for (const QString& value : {pkce.verifier, pkce.challenge, oauthState}) {
            QVERIFY2(base64Url.match(value).hasMatch(), qPrintable(value));
        }
        QCOMPARE(pkce.challenge, pkceChallenge(pkce.verifier));
        // A constant would pass all the checks above, so a second call has to give something else.
        QVERIFY(createPkce().verifier != pkce.verifier);
        QVERIFY(createOAuthState() != oauthState);
    }

    void challengeIsS256OfTheVerifier()
    {
        // The example of RFC 7636, appendix B.
        QCOMPARE(pkceChallenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    }

    void secureEqualsComparesBytes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << "abc" << "abc" << true;
        QTest::newRow("both empty") << "" << "" << true;
        QTest::newRow("last byte") << "abc" << "abd" << false;
        QTest::newRow("first byte") << "xbc" << "abc" << false;
        // Three bytes against four: a loop over the shorter string alone would call them equal.
        QTest::newRow("prefix") << "abc" << "abcd" << false;
        // One UTF-16 unit each, but é takes two bytes in UTF-8 and e takes one, so equal QString
        // lengths do not mean equal byte lengths.
        QTest::newRow("same length in UTF-16, not in UTF-8") << "é" << "e" << false;
        QTest::newRow("non-ASCII") << "状态" << "状态" << true;
    }

    void secureEqualsComparesBytes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(secureEquals(a, b), equal);
    }

    // The order is address, state, error, code, and the first check that fails names the failure.
    // An error without a state is therefore a state_mismatch and not an authorization_failed.
    void callbacksAreCheckedInOrder_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QString>("failure"); // empty: accepted
        // A valid query, so the rows that add it to a wrong address can fail for the address
        // alone.
        const QString ok = "state=" + state + "&code=abc";
        QTest::newRow("accepted") << redirectUri + "?" + ok << "";
        QTest::newRow("without the slash after the colon") << "com.quenlor.corvadi:oauth/callback?" + ok << "";
        QTest::newRow("scheme in capitals") << "COM.QUENLOR.CORVADI:/oauth/callback?" + ok << "";
        // After two slashes QUrl reads `oauth` as the host and leaves only `/callback` as the
        // path.
        QTest::newRow("double slash makes a host") << "com.quenlor.corvadi://oauth/callback?" + ok
                                                   << "redirect_mismatch";
        QTest::newRow("other path") << "com.quenlor.corvadi:/other?" + ok << "redirect_mismatch";
        QTest::newRow("other scheme") << "https://evil.example/oauth/callback?" + ok << "redirect_mismatch";
        QTest::newRow("other state") << redirectUri + "?state=other&code=abc" << "state_mismatch";
        QTest::newRow("no state") << redirectUri + "?code=abc" << "state_mismatch";
        QTest::newRow("error without state") << redirectUri + "?error=access_denied" << "state_mismatch";
        QTest::newRow("error with state") << redirectUri + "?state=" + state + "&error=access_denied"
                                          << "authorization_failed";
        QTest::newRow("error beats a code") << redirectUri + "?state=" + state + "&error=x&code=abc"
                                            << "authorization_failed";
        QTest::newRow("empty code") << redirectUri + "?state=" + state + "&code=" << "missing_code";
        QTest::newRow("no code") << redirectUri + "?state=" + state << "missing_code";
    }

    void callbacksAreCheckedInOrder()
    {
        QFETCH(QString, callback);
        QFETCH(QString, failure);
        try {
            const OAuthCallback parsed = parseOAuthCallback(QUrl(callback), state, redirectUri);
            // Reached only when parsing succeeded, so a row that expects a failure stops here. The
            // other way round, an unexpected error reaches the catch and differs from the empty
            // code.
            QVERIFY2(failure.isEmpty(), "accepted a callback that should fail");
            QCOMPARE(parsed.code, QStringLiteral("abc"));
        } catch (const OAuthCallbackError& error) {
            QCOMPARE(error.code(), failure);
            QCOMPARE(QString::fromUtf8(error.what()), "OAuthCallbackError(" + failure + ")");
        }
    }

    void theCodeIsPercentDecoded()
    {
        // Decoded exactly once: %2B becomes a plus and %2F a slash. Reading the plus as a blank
        // afterwards would give `a b/c`. The code also stands before the state here, so the order
        // of the parameters does not matter.
        const QUrl callback(redirectUri + "?code=a%2Bb%2Fc&state=" + state);
        QCOMPARE(parseOAuthCallback(callback, state, redirectUri).code, QStringLiteral("a+b/c"));
    }
};

CORVADI_TEST(OAuthTest)
#include "oauth_test.moc"
