#pragma once

#include "core/view_model/current_user_source.h"
#include "features/auth/model/local_user.h"

#include <QCoro/QCoroTask>

#include <optional>

class UserRepository;

// The user every repository works for. It changes only through `adoptCloudUser` (after a sign-in
// or a restore) and `clear` (sign-out), and each of those notifies `changed` exactly once, also
// when the value stays the same. It never switches users by itself.
class UserSession : public CurrentUserSource {
    Q_OBJECT

public:
    static inline const QString noCurrentUserMessage =
        QStringLiteral("A current user is required for business data access.");

    explicit UserSession(UserRepository& repository, QObject* parent = nullptr);

    const std::optional<LocalUser>& currentUser() const { return currentUser_; }
    std::optional<QString> currentUserId() const override
    {
        return currentUser_ ? std::optional(currentUser_->id) : std::nullopt;
    }
    // The current user; a StateError with `noCurrentUserMessage` when nobody is signed in.
    const LocalUser& requireCurrentUser() const;

    // Stores the user, then makes it current and notifies. A failure to store propagates and
    // leaves the current user as it was.
    [[nodiscard]] QCoro::Task<> adoptCloudUser(LocalUser user);
    [[nodiscard]] QCoro::Task<> clear();
    [[nodiscard]] QCoro::Task<std::optional<LocalUser>> persistedCloudUser();

private:
    UserRepository& repository_;
    std::optional<LocalUser> currentUser_;
};
