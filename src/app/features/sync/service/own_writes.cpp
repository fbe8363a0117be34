/*
 * Builds the comparable form of a push and tests whether a cloud copy contains it. `holdsSent`
 * picks the rule by the type of the sent value, and the object and list helpers call back into it,
 * so nested values follow the same rules at any depth. The unanswered writes are an array of such
 * forms, each tested the same way.
 */
#include "features/sync/service/own_writes.h"

#include "core/utils/json_fields.h"
#include "features/sync/service/sync_kind.h"

#include <algorithm>

namespace {

// A few are enough: each one is a send whose connection failed, with a local edit in between.
constexpr std::size_t unansweredWritesKept = 8;

// Lists whose elements are records of their own (a content item's publications, a session's
// revisions) are matched by id, since the cloud may order them otherwise.
bool isListOfRecords(const Json& list)
{
    // An empty list is excluded because `all_of` is true for it. One element without an id makes
    // the whole list compare by position.
    return !list.empty() && std::all_of(list.begin(), list.end(), [](const Json& element) {
        return json::stringAt(element, "id").has_value();
    });
}

bool holdsEveryKey(const Json& copy, const Json& sent)
{
    // Without this test an empty sent object would match a copy of any type.
    if (!copy.is_object()) {
        return false;
    }
    // One-way: {"a": 1} is held by {"a": 1, "b": 2}, but not the reverse. A sent null needs the
    // key to be present in the copy.
    for (const auto& [key, value] : sent.items()) {
        const auto found = copy.find(key);
        if (found == copy.end() || !holdsSent(*found, value)) {
            return false;
        }
    }
    return true;
}

bool holdsEveryRecord(const Json& copy, const Json& sent)
{
    return std::all_of(sent.begin(), sent.end(), [&copy](const Json& element) {
        return std::any_of(copy.begin(), copy.end(), [&element](const Json& candidate) {
            return json::stringAt(candidate, "id") == json::stringAt(element, "id") && holdsSent(candidate, element);
        });
    });
}

bool holdsEveryElement(const Json& copy, const Json& sent)
{
    // The equal size is also what keeps `std::equal` below from reading past the end of the copy.
    // Sent ["a", "b"] does not match ["b", "a"], whereas two records with ids may swap places.
    if (!copy.is_array() || copy.size() != sent.size()) {
        return false;
    }
    if (isListOfRecords(sent)) {
        return holdsEveryRecord(copy, sent);
    }
    return std::equal(sent.begin(), sent.end(), copy.begin(),
                      [](const Json& sentElement, const Json& copyElement) { return holdsSent(copyElement, sentElement); });
}

} // namespace

Json sentForm(const PushRow& row, bool create)
{
    // A row without a patch body is compared by its create body, even for an update.
    Json form = create || !row.patchBody ? row.createBody : *row.patchBody;
    form.erase("version");
    for (const std::string& pointer : row.drawnAnew) {
        const Json::json_pointer drawn(pointer);
        // Paths the body lacks are skipped, since indexing with a pointer would create them. For
        // "/a/b" the key "b" is erased from the object at "/a".
        if (form.contains(drawn)) {
            form[drawn.parent_pointer()].erase(drawn.back());
        }
    }
    return form;
}

bool sendsCreate(const SyncRecord& record)
{
    return record.pendingOperation == SyncOperation::create || !record.serverVersion;
}

bool holdsSent(const Json& copy, const Json& sent)
{
    if (sent.is_object()) {
        return holdsEveryKey(copy, sent);
    }
    if (sent.is_array()) {
        return holdsEveryElement(copy, sent);
    }
    return copy == sent;
}

Json withUnansweredWrite(const Json& writes, const Json& sent)
{
    const bool known = std::find(writes.begin(), writes.end(), sent) != writes.end();
    // With 8 writes kept, a ninth different one is dropped and the list stays as it was.
    if (known || writes.size() >= unansweredWritesKept) {
        return writes;
    }
    Json remembered = writes;
    remembered.push_back(sent);
    return remembered;
}

bool holdsUnansweredWrite(const Json& writes, const Json& copy)
{
    return std::any_of(writes.begin(), writes.end(), [&copy](const Json& sent) { return holdsSent(copy, sent); });
}

bool isOwnWrite(const Json& unansweredWrites, const std::optional<Json>& currentForm, const Json& copy)
{
    return (currentForm && holdsSent(copy, *currentForm)) || holdsUnansweredWrite(unansweredWrites, copy);
}
