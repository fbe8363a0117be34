#pragma once

#include <QString>

#include <optional>

// The name and the one-character avatar label of an account, made from what the identity
// provider tells about the user.
struct AccountLabel {
    QString displayName;
    QString avatarLabel;

    // "账号" / "账", wherever nothing about the user is known.
    static AccountLabel fallback();

    // The trimmed e-mail, else the trimmed name, else the fallback name. The label is the first
    // character of the e-mail's part before "@" (or of the display name when there is no "@"),
    // kept in its own case and script and never cut in half: a character outside the basic plane
    // stays whole. An empty label source gives "账".
    static AccountLabel fromUserInfo(const std::optional<QString>& email, const std::optional<QString>& name);

    bool operator==(const AccountLabel&) const = default;
};
