#pragma once

#include <QString>

// Proof Key for Code Exchange (method S256): the verifier stays in the app, the challenge goes to
// the authorize page, and only a holder of the verifier can redeem the code.
struct PkcePair {
    QString verifier;  // 43 characters: base64url of 32 secure random bytes, without "="
    QString challenge; // 43 characters: base64url of SHA-256 over the verifier's UTF-8, without "="
};

PkcePair createPkce();
// The S256 challenge of `verifier`.
QString pkceChallenge(const QString& verifier);
// 22 characters: base64url of 16 secure random bytes, without "=".
QString createOAuthState();

// Whether `a` and `b` have the same UTF-8 bytes, in a time that depends on their length only,
// never on where they first differ.
bool secureEquals(const QString& a, const QString& b);
