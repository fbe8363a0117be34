/*
 * Turns the fuzzer's raw bytes into a byte array, text or JSON for the targets, and aborts the
 * process when a checked rule fails.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString textOf(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(bytesOf(data, size));
}

std::optional<Json> jsonOf(const std::uint8_t* data, std::size_t size)
{
    try {
        return json::parse(bytesOf(data, size));
    } catch (const JsonFormatError&) {
        // Only a format error means "no document"; another exception would escape.
        return std::nullopt;
    }
}

void require(bool holds, const char* rule)
{
    if (!holds) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

} // namespace fuzz
