/*
 * Makes the one-time values of a sign-in from the system's random source and compares strings
 * without stopping at the first difference.
 */
#include "features/auth/oauth/pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* generator = QRandomGenerator::system();
    for (char& byte : bytes) {
        byte = char(generator->bounded(256));
    }
    return bytes;
}

QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

PkcePair createPkce()
{
    const QString verifier = base64Url(randomBytes(32));
    return {verifier, pkceChallenge(verifier)};
}

QString pkceChallenge(const QString& verifier)
{
    // Hashes the verifier's text, not the 32 bytes behind it, since the server recomputes the
    // challenge from the text it receives.
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QString createOAuthState()
{
    return base64Url(randomBytes(16));
}

bool secureEquals(const QString& a, const QString& b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    if (left.size() != right.size()) {
        return false;
    }
    unsigned char difference = 0;
    // Differences pile up bit by bit, so the loop runs to the end and one unequal byte leaves the
    // result non-zero.
    for (qsizetype index = 0; index < left.size(); ++index) {
        difference |= static_cast<unsigned char>(left[index] ^ right[index]);
    }
    return difference == 0;
}
