#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The cloud endpoints of this build. They are fixed at compile time; AppEndpoints accepts only the
// exact URL set known for its environment, and anything else leaves the app without endpoints
// (sign-in refused, sync off) instead of failing at start.

enum class AppEnv { unconfigured, preview, production };

QString toString(AppEnv env); // "AppEnv.<name>"

// The three URLs that a configured environment must carry exactly.
struct KnownUrlSet {
    QString auth;
    QString issuer;
    QString ostrel;
};

// The URL sets that count as configured, one per environment.
struct KnownUrlSets {
    std::optional<KnownUrlSet> production;
    std::optional<KnownUrlSet> preview;

    // The deployment's sets from the build configuration. A set is known only when its URLs are
    // https and not empty, so an unconfigured deployment can never match empty strings.
    static KnownUrlSets shipping();
    // Sets from given auth and API base URLs (issuer = auth + "/api/auth"), without the https
    // rule. Only tests use this, to point a build at their loopback fakes.
    static KnownUrlSets forTesting(const QString& authBaseUrl, const QString& apiBaseUrl);

    const std::optional<KnownUrlSet>& forEnv(AppEnv env) const;
};

class AppEndpoints {
public:
    static inline const QString redirectUri = QStringLiteral("com.quenlor.corvadi:/oauth/callback");

    // The compile-time keys, by their build names.
    static inline const QString appEnvKey = QStringLiteral("APP_ENV");
    static inline const QString authBaseUrlKey = QStringLiteral("AUTH_BASE_URL");
    static inline const QString authIssuerKey = QStringLiteral("AUTH_ISSUER");
    static inline const QString apiBaseUrlKey = QStringLiteral("OSTREL_API_BASE_URL");
    static inline const QString oauthClientIdKey = QStringLiteral("OAUTH_CLIENT_ID");
    static inline const QString oauthRedirectUriKey = QStringLiteral("OAUTH_REDIRECT_URI");

    // The six compile-time values resolved against the shipping URL sets.
    static AppEndpoints current();
    // Never fails: an unknown or incomplete configuration yields a record that is not configured,
    // keeps its environment, and carries empty URLs and client id.
    static AppEndpoints resolve(const QHash<QString, QString>& values,
                                const KnownUrlSets& known = KnownUrlSets::shipping());

    AppEnv env() const { return env_; }
    const QString& authBaseUrl() const { return authBaseUrl_; }
    const QString& authIssuer() const { return authIssuer_; }
    const QString& apiBaseUrl() const { return apiBaseUrl_; }
    const QString& oauthClientId() const { return oauthClientId_; }
    const QString& oauthRedirectUri() const { return oauthRedirectUri_; }
    bool isConfigured() const { return configured_; }

private:
    AppEndpoints(AppEnv env, QString authBaseUrl, QString authIssuer, QString apiBaseUrl,
                 QString oauthClientId, QString oauthRedirectUri);

    bool matches(const KnownUrlSets& known) const;

    AppEnv env_;
    QString authBaseUrl_;
    QString authIssuer_;
    QString apiBaseUrl_;
    QString oauthClientId_;
    QString oauthRedirectUri_;
    bool configured_ = false;
};
