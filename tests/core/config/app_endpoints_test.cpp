/*
 * Checks how a map of build values becomes a set of endpoints. The environment comes from its name
 * alone, while being configured also needs the URLs, issuer, client id and redirect URI to pass.
 * The two results are therefore compared separately, and an environment can be recognised yet left
 * unconfigured. Most cases pass their own known URL sets, and the last ones use those of the
 * build.
 */
#include "core/config/app_endpoints.h"
#include "core/config/build_config.h"
#include "support/test_runner.h"

#include <QTest>

#include <string_view>

namespace {

using Values = QHash<QString, QString>;

const QString productionAuth = QStringLiteral("https://auth.example.com");
const QString productionApi = QStringLiteral("https://api.example.com");
const QString previewAuth = QStringLiteral("https://auth.preview.example.com");
const QString previewApi = QStringLiteral("https://api.preview.example.com");

// Each set holds the auth URL, the issuer and the API URL, in that order, with the production set
// first and the preview set second.
KnownUrlSets knownSets()
{
    return {KnownUrlSet{productionAuth, productionAuth + "/api/auth", productionApi},
            KnownUrlSet{previewAuth, previewAuth + "/api/auth", previewApi}};
}

// The defaults complete a valid configuration, so a row names only what it changes. The issuer is
// optional so that leaving it out, which derives it from the auth URL, differs from passing an
// empty one.
Values values(const QString& env, const QString& auth, const QString& api,
                               const QString& clientId = QStringLiteral("client"),
                               const QString& redirect = AppEndpoints::redirectUri,
                               std::optional<QString> issuer = std::nullopt)
{
    return {
        {AppEndpoints::appEnvKey, env},
        {AppEndpoints::authBaseUrlKey, auth},
        {AppEndpoints::authIssuerKey, issuer.value_or(auth + "/api/auth")},
        {AppEndpoints::apiBaseUrlKey, api},
        {AppEndpoints::oauthClientIdKey, clientId},
        {AppEndpoints::oauthRedirectUriKey, redirect},
    };
}

} // namespace

class AppEndpointsTest : public QObject {
    Q_OBJECT

private slots:
    void resolution_data()
    {
        QTest::addColumn<Values>("given");
        QTest::addColumn<QString>("env");
        QTest::addColumn<bool>("configured");

        QTest::newRow("production, known set") << values("production", productionAuth, productionApi)
                                               << QStringLiteral("AppEnv.production") << true;
        QTest::newRow("preview, known set") << values("preview", previewAuth, previewApi) << QStringLiteral("AppEnv.preview")
                                            << true;
        // The name must match exactly. A capital letter or a leading space gives the unconfigured
        // environment, even with URLs that are otherwise right.
        QTest::newRow("capital P") << values("Production", productionAuth, productionApi)
                                   << QStringLiteral("AppEnv.unconfigured") << false;
        QTest::newRow("padded name") << values(" production", productionAuth, productionApi)
                                     << QStringLiteral("AppEnv.unconfigured") << false;
        QTest::newRow("no values") << Values() << QStringLiteral("AppEnv.unconfigured") << false;
        // These URLs are a known set, but not that of the named environment. The name is still
        // recognised, so the environment stays preview while nothing is configured.
        QTest::newRow("preview with production URLs") << values("preview", productionAuth, productionApi)
                                                      << QStringLiteral("AppEnv.preview") << false;
        QTest::newRow("trailing slash on auth") << values("production", productionAuth + "/", productionApi)
                                                << QStringLiteral("AppEnv.production") << false;
        // The auth and API URLs match here, so the issuer alone turns the configuration down.
        QTest::newRow("wrong issuer")
            << values("production", productionAuth, productionApi, "client", AppEndpoints::redirectUri,
                      productionAuth + "/auth")
            << QStringLiteral("AppEnv.production") << false;
        // The client id belongs to no known set: it only has to be non-empty, which is why "x"
        // passes in the next row.
        QTest::newRow("empty client id") << values("production", productionAuth, productionApi, "")
                                         << QStringLiteral("AppEnv.production") << false;
        QTest::newRow("any client id") << values("production", productionAuth, productionApi, "x")
                                       << QStringLiteral("AppEnv.production") << true;
        // Differs from the accepted URI only by a second slash after the colon, which is enough to
        // refuse it.
        QTest::newRow("other redirect URI")
            << values("production", productionAuth, productionApi, "client", "com.quenlor.corvadi://oauth/callback")
            << QStringLiteral("AppEnv.production") << false;
    }

    void resolution()
    {
        QFETCH(Values, given);
        QFETCH(QString, env);
        QFETCH(bool, configured);

        const AppEndpoints endpoints = AppEndpoints::resolve(given, knownSets());
        QCOMPARE(toString(endpoints.env()), env);
        QCOMPARE(endpoints.isConfigured(), configured);
        // The redirect URI is the same in every row, also when the given values lack it or hold
        // another one.
        QCOMPARE(endpoints.oauthRedirectUri(), QStringLiteral("com.quenlor.corvadi:/oauth/callback"));
        // A configured result passes the given values on unchanged.
        if (configured) {
            QCOMPARE(endpoints.authBaseUrl(), given.value(AppEndpoints::authBaseUrlKey));
            QCOMPARE(endpoints.authIssuer(), given.value(AppEndpoints::authIssuerKey));
            QCOMPARE(endpoints.apiBaseUrl(), given.value(AppEndpoints::apiBaseUrlKey));
            QCOMPARE(endpoints.oauthClientId(), given.value(AppEndpoints::oauthClientIdKey));
        } else {
            // Otherwise all four are empty, even those that were right by themselves, so a caller
            // cannot work with half a configuration.
            QVERIFY(endpoints.authBaseUrl().isEmpty());
            QVERIFY(endpoints.authIssuer().isEmpty());
            QVERIFY(endpoints.apiBaseUrl().isEmpty());
            QVERIFY(endpoints.oauthClientId().isEmpty());
        }
    }

    void shippingSetsAcceptOnlyHttps()
    {
        // The default build carries no known sets: empty values must never count as a match.
        const AppEndpoints endpoints = AppEndpoints::resolve(values("production", "", ""));
        // The environment is still recognised, because its name does not depend on the known sets.
        QCOMPARE(toString(endpoints.env()), QStringLiteral("AppEnv.production"));
        QVERIFY(!endpoints.isConfigured());

        // The same plain http values are resolved twice. They are accepted when the testing sets
        // are passed in and refused when the argument is left out, so it is the sets that make the
        // difference.
        const KnownUrlSets loopback = KnownUrlSets::forTesting(QStringLiteral("http://127.0.0.1:1"),
                                                               QStringLiteral("http://127.0.0.1:2"));
        QVERIFY(AppEndpoints::resolve(values("preview", "http://127.0.0.1:1", "http://127.0.0.1:2"), loopback)
                    .isConfigured());
        QVERIFY(!AppEndpoints::resolve(values("preview", "http://127.0.0.1:1", "http://127.0.0.1:2"))
                     .isConfigured());
    }

    void currentBuildIsAProductionBuildWithoutEndpoints()
    {
        // The expectations below hold only for a build without URLs. The views compare the text of
        // the constants, and one URL that is present is enough to skip.
        if (!std::string_view(build_config::productionAuthUrl).empty()
            || !std::string_view(build_config::previewAuthUrl).empty()) {
            QSKIP("this build carries a deployment's URL sets");
        }
        // Takes no values from the test: the result depends on what was built in. Without URLs it
        // still names production as its environment.
        const AppEndpoints endpoints = AppEndpoints::current();
        QCOMPARE(toString(endpoints.env()), QStringLiteral("AppEnv.production"));
        QVERIFY(!endpoints.isConfigured());
    }

    void envText()
    {
        // The resolution rows compare environments by these texts, so a changed text would fail
        // there as well.
        QCOMPARE(toString(AppEnv::unconfigured), QStringLiteral("AppEnv.unconfigured"));
        QCOMPARE(toString(AppEnv::preview), QStringLiteral("AppEnv.preview"));
        QCOMPARE(toString(AppEnv::production), QStringLiteral("AppEnv.production"));
    }
};

CORVADI_TEST(AppEndpointsTest)
#include "app_endpoints_test.moc"
