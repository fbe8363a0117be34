#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class AuthRepository;
class UserSession;

// The sign-in state. It is never stored or ordered; compare values only.
enum class AuthStatus { loading, unauthenticated, authenticated, error };

// "AuthStatus.<name>"
QString authStatusText(AuthStatus status);

// The sentence the login page shows for a failure code.
QString authErrorMessage(const QString& code);

// The application's sign-in state, which the router and the start-up coordinator follow. It
// drives AuthRepository and UserSession and turns every failure of restore and sign-in into one
// Chinese sentence: nothing of them is thrown to the caller. It starts in `loading`; each change of
// state notifies `changed` once, and so does the start of `restore` and `login`. A restore that
// fails only for lack of network lets a stored session in with the cached user; when even that
// fallback fails, the state ends in `error` instead of staying in `loading`.
class AuthController : public QObject {
    Q_OBJECT

public:
    static inline const QString unrecoverableMessage = QStringLiteral("登录状态暂时无法恢复");
    static inline const QString unfinishedMessage = QStringLiteral("登录没有完成");

    AuthController(AuthRepository& repository, UserSession& session, QObject* parent = nullptr);

    AuthStatus status() const { return status_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }

    // Once at start-up, after the first frame.
    [[nodiscard]] QCoro::Task<> restore();
    [[nodiscard]] QCoro::Task<> login();
    // Ends a waiting sign-in; does nothing while a restore runs.
    void cancelLogin();
    // Signs out: status `unauthenticated` is notified before the session is cleared. A keychain
    // failure propagates and leaves the status as it was.
    [[nodiscard]] QCoro::Task<> logout();
    // Ends the repository's deep-link subscription.
    void dispose();
    // The repository behind the controller: the sync engine's API client reads its access token
    // and renews through it.
    AuthRepository& authRepository() const { return repository_; }

signals:
    void changed();

private:
    QCoro::Task<bool> restoreCachedSession(QString code);
    void settle(AuthStatus status, std::optional<QString> errorMessage = std::nullopt);

    AuthRepository& repository_;
    UserSession& session_;
    AuthStatus status_ = AuthStatus::loading;
    std::optional<QString> errorMessage_;
};
