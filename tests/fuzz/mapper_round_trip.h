#pragma once

#include "core/utils/json.h"
#include "core/utils/json_fields.h"
#include "fuzz_support.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The round trip of one cloud mapper: what it reads from a resource, its body builder writes; that
// body, completed with the fields that only the server sets, must read back into a record whose
// body is the same.
namespace fuzz {

inline const QString userId = QStringLiteral("fuzz-user");

// Completes a written body into a resource as the server answers it, from the resource first read.
using Completion = std::function<Json(Json body, const Json& resource)>;

// The completion that copies the values of `keys` that the first resource holds.
inline Completion serverFields(std::initializer_list<const char*> keys)
{
    return [names = std::vector<const char*>(keys)](Json body, const Json& resource) {
        for (const char* key : names) {
            if (resource.contains(key)) {
                body[key] = resource.at(key);
            }
        }
        return body;
    };
}

// `read(resource, userId)`; none when the mapper refuses the resource as it should, by a
// JsonShapeError.
template <typename Read>
auto readOrNone(Read read, const Json& resource) -> std::optional<decltype(read(resource, userId))>
{
    try {
        return read(resource, userId);
    } catch (const JsonShapeError&) {
        return std::nullopt;
    }
}

// Reads `resource`; when the mapper accepts it, writes the record, completes the body, reads it
// again (which must succeed) and writes it again: both bodies must agree.
template <typename Read, typename Write>
void requireRoundTrip(const Json& resource, Read read, Write write, const Completion& complete, const char* rule)
{
    const auto first = readOrNone(read, resource);
    if (!first) {
        return;
    }
    const Json body = write(*first);
    const auto second = readOrNone(read, complete(body, resource));
    require(second.has_value(), rule);
    require(write(*second) == body, rule);
}

} // namespace fuzz
