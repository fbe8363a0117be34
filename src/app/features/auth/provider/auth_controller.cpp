/*
 * Runs start-up restore, sign-in and sign-out as coroutines and reduces the outcome of the first
 * two to a status with an optional sentence, published through settle. The repository supplies a
 * profile, the session stores and holds the user, and `authenticated` is announced only after the
 * session has adopted that user. Failures are carried out of their catch blocks in a Failure,
 * because C++ allows no co_await inside a handler. A QPointer taken at the start is tested after
 * waits, since the controller may be destroyed while a coroutine is suspended.
 */
#include "features/auth/provider/auth_controller.h"

#include "core/network/auth_exception.h"
#include "features/auth/auth_log.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/auth_repository.h"

#include <QHash>
#include <QPointer>

namespace {

LocalUser localUserOf(const OstrelProfile& profile)
{
    return {profile.id, profile.displayName, profile.avatarLabel};
}

// What ended a restore or sign-in: the failure's code, or none for a failure without one.
struct Failure {
    std::optional<QString> code;
};

} // namespace

QString authStatusText(AuthStatus status)
{
    switch (status) {
    case AuthStatus::loading:
        return QStringLiteral("AuthStatus.loading");
    case AuthStatus::unauthenticated:
        return QStringLiteral("AuthStatus.unauthenticated");
    case AuthStatus::authenticated:
        return QStringLiteral("AuthStatus.authenticated");
    case AuthStatus::error:
        return QStringLiteral("AuthStatus.error");
    }
    Q_UNREACHABLE();
}

QString authErrorMessage(const QString& code)
{
    static const QHash<QString, QString> messages{
        {QStringLiteral("state_mismatch"), QStringLiteral("登录校验失败，请重试")},
        {QStringLiteral("missing_code"), QStringLiteral("登录没有返回授权码")},
        {QStringLiteral("redirect_mismatch"), QStringLiteral("登录回调地址不正确")},
        {QStringLiteral("browser_launch_failed"), QStringLiteral("无法打开系统浏览器")},
        {QStringLiteral("login_timed_out"), QStringLiteral("登录超时，请重试")},
        {QStringLiteral("login_cancelled"), QStringLiteral("登录已取消")},
        {QStringLiteral("auth_not_configured"), QStringLiteral("当前构建没有配置认证服务")},
        {QStringLiteral("session_expired"), QStringLiteral("登录已失效，请重新登录")},
        {QStringLiteral("invalid_grant"), QStringLiteral("登录已失效，请重新登录")},
    };
    // Codes without an entry, such as identity_mismatch, get the general sentence.
    return messages.value(code, AuthController::unfinishedMessage);
}

AuthController::AuthController(AuthRepository& repository, UserSession& session, QObject* parent)
    : QObject(parent), repository_(repository), session_(session)
{
}

void AuthController::settle(AuthStatus status, std::optional<QString> errorMessage)
{
    // Both fields are set before the signal, so a listener never sees a new status with an old
    // message; leaving the message out clears the last one.
    status_ = status;
    errorMessage_ = std::move(errorMessage);
    emit changed();
}

QCoro::Task<> AuthController::restore()
{
    QPointer<AuthController> self(this);
    settle(AuthStatus::loading);
    std::optional<Failure> failure;
    try {
        const std::optional<OstrelProfile> profile = co_await repository_.restore();
        if (!self) {
            co_return;
        }
        // A missing profile is no failure: it ends signed out, without a message.
        if (profile) {
            LocalUser user = localUserOf(*profile);
            co_await session_.adoptCloudUser(std::move(user));
        } else {
            co_await session_.clear();
        }
        if (self) {
            settle(profile ? AuthStatus::authenticated : AuthStatus::unauthenticated);
        }
        co_return;
    } catch (const AuthException& error) {
        // Here only AuthException keeps its code, so other failures skip the offline fallback and
        // end with unrecoverableMessage.
        failure = Failure{error.code()};
    } catch (...) {
        failure = Failure{};
    }
    if (!self) {
        co_return;
    }
    qCDebug(lcAuth) << "restore failed:" << failure->code.value_or(QStringLiteral("unexpected failure"));
    // Stays in force when the failure has no code or the fallback throws; the code's own sentence
    // replaces it only once the fallback has declined.
    QString message = unrecoverableMessage;
    if (failure->code) {
        try {
            const bool restoredOffline = co_await restoreCachedSession(*failure->code);
            if (restoredOffline) {
                co_return;
            }
            message = authErrorMessage(*failure->code);
        } catch (...) {
            // The offline fallback itself failed (keychain or database): keep the fixed message.
        }
    }
    if (!self) {
        co_return;
    }
    // The session is emptied before `error` is announced, the reverse of logout's order.
    co_await session_.clear();
    if (self) {
        settle(AuthStatus::error, message);
    }
}

QCoro::Task<bool> AuthController::restoreCachedSession(QString code)
{
    // Any other code, such as identity_mismatch, gives false at once, and restore shows the
    // sentence for it.
    if (code != QLatin1String("network_unavailable")) {
        co_return false;
    }
    QPointer<AuthController> self(this);
    // The cached user alone is not enough: after a sign-out it may still be persisted, while the
    // refresh token is gone.
    const bool stored = co_await repository_.hasRefreshToken();
    if (!self || !stored) {
        co_return false;
    }
    const std::optional<LocalUser> cached = co_await session_.persistedCloudUser();
    if (!self || !cached) {
        co_return false;
    }
    co_await session_.adoptCloudUser(*cached);
    if (self) {
        qCDebug(lcAuth) << "restore: signed in offline with the cached user";
        settle(AuthStatus::authenticated);
    }
    // True even when the controller is gone by now: restore then returns without touching a
    // member.
    co_return true;
}

QCoro::Task<> AuthController::login()
{
    QPointer<AuthController> self(this);
    settle(AuthStatus::loading);
    std::optional<Failure> failure;
    try {
        const OstrelProfile profile = co_await repository_.login();
        if (self) {
            LocalUser user = localUserOf(profile);
            co_await session_.adoptCloudUser(std::move(user));
        }
    } catch (const CodedError& error) {
        // The wider CodedError also takes in OAuthCallbackError, so state_mismatch gets its own
        // sentence.
        failure = Failure{error.code()};
    } catch (...) {
        failure = Failure{};
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        settle(AuthStatus::authenticated);
        co_return;
    }
    qCDebug(lcAuth) << "sign-in failed:" << failure->code.value_or(QStringLiteral("unexpected failure"));
    // A failed sign-in leaves the session alone, unlike a failed restore, which clears it.
    settle(AuthStatus::error, failure->code ? authErrorMessage(*failure->code) : unfinishedMessage);
}

void AuthController::cancelLogin()
{
    repository_.cancelLogin();
}

QCoro::Task<> AuthController::logout()
{
    QPointer<AuthController> self(this);
    co_await repository_.logout();
    if (!self) {
        co_return;
    }
    settle(AuthStatus::unauthenticated);
    co_await session_.clear();
}

void AuthController::dispose()
{
    repository_.dispose();
}
