/*
 * Parses the input as JSON, reads it as a feed page and checks its keys and cursors; input that is
 * not JSON ends the run without a finding.
 */
#include "features/sync/service/sync_feed.h"
#include "fuzz_support.h"

// The change feed's page reader. It has no writer: the target checks what the pull relies on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Json> body = fuzz::jsonOf(data, size);
    if (!body) {
        return 0;
    }
    // No handler surrounds this call, so an exception for a parsed document ends the run as a
    // finding.
    const SyncFeedPage page = SyncFeedPage::fromJson(*body);
    for (const SyncChange& change : page.items) {
        fuzz::require(change.key().startsWith(change.resourceType + u':'), "a change's key begins with its kind");
        fuzz::require(!change.cursor || !change.cursor->isEmpty(), "a change's cursor is none or not empty");
    }
    fuzz::require(!page.nextCursor || !page.nextCursor->isEmpty(), "the next cursor is none or not empty");
    // back() is undefined on an empty list, so an empty page is compared with none.
    fuzz::require(page.lastItemCursor() == (page.items.empty() ? std::nullopt : page.items.back().cursor),
                  "the last item's cursor is the page's");
    return 0;
}
