/*
 * Makes and recognises record ids. createScopedId() picks the form by user id: a UUIDv7, or a
 * readable local id. createUuidV7() checks the time's range before uuidV7Bytes() lays out the
 * bytes, and formatUuid() writes them in the lower-case form that isUuidV7() accepts.
 */
#include "core/id/uuid_v7.h"

#include "core/utils/errors.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>

namespace {

constexpr qint64 maxUuidMilliseconds = (qint64(1) << 48) - 1;

std::array<quint8, 16> uuidV7Bytes(qint64 milliseconds)
{
    std::array<quint8, 16> bytes{};
    for (int i = 0; i < 6; ++i) {
        // Most significant byte first, so ids sort by their millisecond: the shifts run from 40
        // down to 0, and 258 ms ends in the bytes 1 and 2. Bits above the 48th would be lost here,
        // hence the caller's range check.
        bytes[i] = quint8(milliseconds >> (8 * (5 - i)));
    }
    // Ten secure random bytes in one draw: three 32-bit words hold twelve uniform bytes.
    std::array<quint32, 3> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const auto* random = reinterpret_cast<const quint8*>(words.data());
    std::copy(random, random + 10, bytes.begin() + 6);
    // The high half becomes the version, 7, and the low half stays random: 0xAB turns into 0x7B.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x70);
    // The top two bits become 10, so this byte's first hex digit is 8, 9, a or b: 0xFF turns into
    // 0xBF.
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

QString formatUuid(const std::array<quint8, 16>& bytes)
{
    const QByteArray hex =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-'
                               + hex.mid(16, 4) + '-' + hex.mid(20));
}

} // namespace

QString createUuidV7(std::optional<Instant> time)
{
    const Instant moment = time.value_or(instant::now());
    // Rounding down gives -1 for a moment just before the epoch, which is rejected; truncation
    // would give 0 and let it pass.
    const qint64 milliseconds =
        std::chrono::floor<std::chrono::milliseconds>(moment).time_since_epoch().count();
    if (milliseconds < 0 || milliseconds > maxUuidMilliseconds) {
        throw ArgumentError(QStringLiteral("time"), QStringLiteral("UUIDv7 time is out of range."),
                            time ? QVariant(instant::toUtcDateTime(*time)) : QVariant());
    }
    return formatUuid(uuidV7Bytes(milliseconds));
}

QString createScopedId(const QString& userId, const QString& prefix, Instant time, std::optional<int> index)
{
    if (usesCloudIdentity(userId)) {
        return createUuidV7(time);
    }
    QString id = prefix + u'-' + QString::number(instant::toMicroseconds(time));
    if (index) {
        id += u'-' + QString::number(*index);
    }
    return id;
}

bool isUuidV7(const QString& id)
{
    // anchoredPattern uses \A and \z, so unlike "$" it does not match before a final newline.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    return pattern.match(id).hasMatch();
}

bool usesCloudIdentity(const QString& userId)
{
    return userId != QLatin1String("local-user-a") && userId != QLatin1String("local-user-b");
}
