/*
 * Turns the build's configuration strings into one AppEndpoints record. resolve reads the
 * environment, fills a candidate from the values and keeps it only if matches finds it equal to
 * the URL set for that environment. Since configured_ is set at that single point, a configured
 * record has passed every comparison.
 */
#include "core/config/app_endpoints.h"

#include "core/config/build_config.h"

namespace {

// The match is exact and case-sensitive, so "Preview" gives unconfigured, as does a missing key,
// which QHash::value returns as an empty string.
AppEnv parseEnv(const QString& value)
{
    if (value == QLatin1String("preview")) {
        return AppEnv::preview;
    }
    if (value == QLatin1String("production")) {
        return AppEnv::production;
    }
    return AppEnv::unconfigured;
}

// The issuer is plain concatenation: an auth URL ending in a slash gives one containing
// "//api/auth", and the configured issuer must repeat that exactly.
KnownUrlSet urlSet(const QString& authBaseUrl, const QString& apiBaseUrl)
{
    return {authBaseUrl, authBaseUrl + QStringLiteral("/api/auth"), apiBaseUrl};
}

std::optional<KnownUrlSet> shippingSet(const char* authBaseUrl, const char* apiBaseUrl)
{
    const auto isHttps = [](const QString& url) {
        return url.startsWith(QLatin1String("https://")) && url.size() > 8;
    };
    const QString auth = QString::fromUtf8(authBaseUrl);
    const QString api = QString::fromUtf8(apiBaseUrl);
    if (!isHttps(auth) || !isHttps(api)) {
        return std::nullopt;
    }
    return urlSet(auth, api);
}

} // namespace

QString toString(AppEnv env)
{
    switch (env) {
    case AppEnv::unconfigured:
        return QStringLiteral("AppEnv.unconfigured");
    case AppEnv::preview:
        return QStringLiteral("AppEnv.preview");
    case AppEnv::production:
        return QStringLiteral("AppEnv.production");
    }
    // A new enumerator needs its own case above, because reaching this point in a release build is
    // undefined behaviour.
    Q_UNREACHABLE();
}

KnownUrlSets KnownUrlSets::shipping()
{
    // The order follows the fields of KnownUrlSets, production first; both have the same type, so
    // swapping them would still compile.
    return {shippingSet(build_config::productionAuthUrl, build_config::productionApiUrl),
            shippingSet(build_config::previewAuthUrl, build_config::previewApiUrl)};
}

KnownUrlSets KnownUrlSets::forTesting(const QString& authBaseUrl, const QString& apiBaseUrl)
{
    return {urlSet(authBaseUrl, apiBaseUrl), urlSet(authBaseUrl, apiBaseUrl)};
}

const std::optional<KnownUrlSet>& KnownUrlSets::forEnv(AppEnv env) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::optional<KnownUrlSet> none;
    switch (env) {
    case AppEnv::production:
        return production;
    case AppEnv::preview:
        return preview;
    case AppEnv::unconfigured:
        break;
    }
    return none;
}

AppEndpoints::AppEndpoints(AppEnv env, QString authBaseUrl, QString authIssuer, QString apiBaseUrl,
                           QString oauthClientId, QString oauthRedirectUri)
    : env_(env)
    , authBaseUrl_(std::move(authBaseUrl))
    , authIssuer_(std::move(authIssuer))
    , apiBaseUrl_(std::move(apiBaseUrl))
    , oauthClientId_(std::move(oauthClientId))
    , oauthRedirectUri_(std::move(oauthRedirectUri))
{
}

AppEndpoints AppEndpoints::current()
{
    return resolve({
        {appEnvKey, QString::fromUtf8(build_config::appEnv)},
        {authBaseUrlKey, QString::fromUtf8(build_config::authBaseUrl)},
        {authIssuerKey, QString::fromUtf8(build_config::authIssuer)},
        {apiBaseUrlKey, QString::fromUtf8(build_config::apiBaseUrl)},
        {oauthClientIdKey, QString::fromUtf8(build_config::oauthClientId)},
        {oauthRedirectUriKey, QString::fromUtf8(build_config::oauthRedirectUri)},
    });
}

AppEndpoints AppEndpoints::resolve(const QHash<QString, QString>& values, const KnownUrlSets& known)
{
    const AppEnv env = parseEnv(values.value(appEnvKey));
    // Serves both refusals below; configured_ keeps its default of false.
    const AppEndpoints unusable(env, {}, {}, {}, {}, redirectUri);
    if (env == AppEnv::unconfigured) {
        return unusable;
    }
    AppEndpoints candidate(env, values.value(authBaseUrlKey), values.value(authIssuerKey),
                           values.value(apiBaseUrlKey), values.value(oauthClientIdKey),
                           values.value(oauthRedirectUriKey));
    if (!candidate.matches(known)) {
        return unusable;
    }
    candidate.configured_ = true;
    return candidate;
}

bool AppEndpoints::matches(const KnownUrlSets& known) const
{
    const std::optional<KnownUrlSet>& set = known.forEnv(env_);
    // Testing set first keeps an unknown environment from dereferencing an empty optional. The
    // client id has no known value to compare with, so it only has to be present.
    return set && authBaseUrl_ == set->auth && authIssuer_ == set->issuer && apiBaseUrl_ == set->ostrel
        && oauthRedirectUri_ == redirectUri && !oauthClientId_.isEmpty();
}
