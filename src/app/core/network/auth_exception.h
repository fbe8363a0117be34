#pragma once

#include "core/utils/coded_error.h"

// The failure of sign-in, token renewal and the cloud API client, with a code such as
// "session_expired" or "network_unavailable". Only the auth controller turns codes into sentences
// for the user. The text form is "AuthException(<code>)".
class AuthException : public CodedError {
public:
    explicit AuthException(QString code) : CodedError("AuthException", std::move(code)) {}
};
