#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

class SyncKinds;

// One change of the cloud's change feed. Read leniently: a missing or non-string kind is empty, a
// "deleted" other than true is false, a "cursor" that is not a non-empty string is none. The
// resource is kept as received, object or not; the pull skips what it cannot use.
struct SyncChange {
    QString resourceType;
    Json resource;
    bool deleted = false;
    std::optional<QString> cursor;

    static SyncChange fromJson(Json item);
    // The resource's "id" when it is a string.
    std::optional<QString> resourceId() const;
    // "<kind>:<id>", the same for every change of one resource.
    QString key() const;
};

// One page of the feed: its object items in feed order (other entries are dropped, and "items" that
// is no list counts as none) and the next page's cursor (none unless a non-empty string).
struct SyncFeedPage {
    std::vector<SyncChange> items;
    std::optional<QString> nextCursor;

    static SyncFeedPage fromJson(Json body);
    // The "cursor" of the last item, when it has one.
    std::optional<QString> lastItemCursor() const;
};

// Puts a batch of changes in the order they are applied: creations and updates first, by their
// kinds' write ranks (parents before children), then deletions, by their kinds' delete ranks
// (children before parents). Changes of equal rank keep their feed order, so the later change of
// one resource is applied last.
void sortForPull(std::vector<SyncChange>& changes, const SyncKinds& kinds);
