/*
 * Runs two things side by side: the next feed page is fetched while one database job applies the
 * pages already here. Pages that arrive during a job gather in fetched and go together into the
 * next one, and changes without a stored parent travel from job to job in carry. Once fetching
 * stops, the remaining pages are applied before a fetch failure is thrown. The counts of carried
 * changes, kept between pulls, decide which are overdue at the start of the next.
 */
#include "features/sync/service/sync_pull.h"

#include "core/database/app_database.h"
#include "core/database/sql_connection.h"
#include "core/platform/clock.h"
#include "features/sync/service/sync_change_applier.h"
#include "features/sync/service/sync_feed.h"
#include "features/sync/sync_log.h"

#include <iterator>
#include <utility>

namespace {

QString cursorScope(const QString& userId)
{
    // The user id is part of the scope, so each user's feed position is kept apart.
    return QStringLiteral("ostrel_v2:") + userId;
}

bool isSuccess(const ApiHttpResult& answer)
{
    return answer.statusCode >= 200 && answer.statusCode < 300;
}

// What applying one page did: what views show of it, and its changes whose parents are not stored.
struct PageResult {
    DataKinds changed;
    std::vector<SyncChange> unapplied;
};

// Applies one page's changes (with those carried to it) in pull order, recomputes what they
// touched, and saves the page's cursor when nothing waits for a parent.
PageResult applyBatch(SqlConnection& sql, const SyncMetadataStore& store, const SyncKinds& kinds,
                      const QString& userId, Instant now, std::vector<SyncChange> batch,
                      const QSet<QString>& overdue, const std::optional<QString>& cursorWhenComplete)
{
    // Carried changes are sorted together with the page's own, so they take their place in pull
    // order and do not simply run first.
    sortForPull(batch, kinds);
    SyncChangeApplier applier(sql, store, userId, now, kinds);
    PageResult result;
    for (const SyncChange& change : batch) {
        if (applier.apply(change, overdue.contains(change.key())) == PullOutcome::notYet) {
            result.unapplied.push_back(change);
        }
    }
    // Runs once after all changes, so a record touched by several of them is derived from the
    // final rows; changed is read after it.
    applier.recomputeTouched();
    result.changed = applier.changed();
    // A page that leaves something waiting saves no cursor. If page 2 holds a child and page 3 its
    // parent, page 3 applies both and its cursor then covers page 2 too.
    if (result.unapplied.empty() && cursorWhenComplete) {
        store.saveCursor(sql, cursorWhenComplete, cursorScope(userId));
    }
    return result;
}

} // namespace

SyncPull::SyncPull(const AppDatabase& database, std::unique_ptr<SyncFeedRemote> feed, SyncKinds kinds,
                   std::shared_ptr<Clock> clock)
    : database_(database), feed_(std::move(feed)), kinds_(std::move(kinds)), clock_(std::move(clock)), store_(clock_)
{
}

QCoro::Task<DataKinds> SyncPull::pull(QString userId)
{
    // Held in the coroutine's own frame, so it can be asked after this object is gone. It must be
    // checked after each wait, before a member is used again.
    const std::weak_ptr<bool> alive = alive_;
    // The job gets copies of the store and the scope, so it does not need this object while it
    // runs.
    auto readCursor = [store = store_, scope = cursorScope(userId)](SqlConnection& sql) {
        return store.cursor(sql, scope);
    };
    std::optional<QString> cursor = co_await database_.read(std::move(readCursor));
    if (alive.expired()) {
        co_return DataKinds();
    }
    // Taken once for the whole pull: a change carried between pages of this pull does not become
    // overdue halfway.
    const QSet<QString> overdue = overdueKeys();
    std::vector<SyncChange> carry;
    DataKinds changed;
    std::vector<FetchedPage> fetched;
    std::optional<QCoro::Task<AppliedPages>> applying;
    // Takes in what the job applied; its pages' failure ends the pull.
    auto takeApplied = [&](AppliedPages applied) {
        qCDebug(lcSync) << "pull:" << applied.pages << "pages applied in one job," << applied.newChanges
                        << "new changes," << applied.carry.size() << "waiting for their parents";
        changed += applied.changed;
        carry = std::move(applied.carry);
        if (applied.failure) {
            std::rethrow_exception(applied.failure);
        }
    };
    // Kept instead of thrown at once, so that pages already fetched are still applied.
    std::exception_ptr fetchFailure;
    bool refused = false;
    std::optional<QCoro::Task<ApiHttpResult>> request{feed_->changes(cursor)};
    for (int page = 1; request; ++page) {
        ApiHttpResult answer;
        try {
            answer = co_await std::move(*request);
        } catch (...) {
            fetchFailure = std::current_exception();
        }
        // Cleared before anything else, so the loop ends by itself unless this page asks for a
        // next one.
        request.reset();
        if (alive.expired()) {
            co_return changed;
        }
        if (fetchFailure) {
            break;
        }
        if (!isSuccess(answer)) {
            qCDebug(lcSync) << "pull: the feed answered" << answer.statusCode << "- ending the pull";
            refused = true;
            break;
        }
        SyncFeedPage feedPage = SyncFeedPage::fromJson(std::move(answer.json));
        const std::optional<QString> next = feedPage.nextCursor;
        // An empty page, the feed's end or a page that leads back to itself is the last one.
        if (next && next != cursor && page < maxPages && !feedPage.items.empty()) {
            // A QCoro task starts when it is created, so the next page is already on its way while
            // this one is applied. Page counts from 1: page 50 is still taken in but asks for no
            // further page.
            request.emplace(feed_->changes(next));
            cursor = next;
        }
        // The last page may name no next cursor; its last item's cursor then marks how far the
        // feed was read.
        const std::optional<QString> cursorWhenComplete = next ? next : feedPage.lastItemCursor();
        fetched.push_back({std::move(feedPage.items), cursorWhenComplete});
        // Page 1 starts a job at once. If page 2 arrives while it runs, page 2 waits in fetched;
        // if the job is done when page 3 arrives, pages 2 and 3 go into one job. Awaiting a
        // finished task does not suspend, so no alive check is needed here.
        if (applying && applying->isReady()) {
            takeApplied(co_await std::move(*applying));
            applying.reset();
        }
        if (!applying) {
            applying.emplace(applyPages(userId, std::move(carry), std::exchange(fetched, {}), overdue));
        }
    }
    // Runs at most twice: once for the job still running, and once more for the pages that
    // gathered behind it.
    while (applying) {
        takeApplied(co_await std::move(*applying));
        applying.reset();
        if (alive.expired()) {
            co_return changed;
        }
        if (!fetched.empty()) {
            applying.emplace(applyPages(userId, std::move(carry), std::exchange(fetched, {}), overdue));
        }
    }
    if (fetchFailure) {
        std::rethrow_exception(fetchFailure);
    }
    // A refused pull saw only part of the feed, so it does not count against a waiting change.
    // Pulls that end in a failure have already left by exception.
    if (!refused) {
        countCarried(carry);
    }
    co_return changed;
}

QCoro::Task<SyncPull::AppliedPages> SyncPull::applyPages(QString userId, std::vector<SyncChange> carry,
                                                         std::vector<FetchedPage> pages, QSet<QString> overdue) const
{
    // The job owns copies or moved values of all it uses, and one time stamps every page in it.
    auto job = [store = store_, kinds = kinds_, userId, carry = std::move(carry), pages = std::move(pages),
                overdue = std::move(overdue), now = clock_->now()](SqlConnection& sql) mutable {
        AppliedPages applied{.carry = std::move(carry)};
        for (FetchedPage& page : pages) {
            // Counted before the items are moved out, and without the carried changes, which an
            // earlier page has counted.
            const std::size_t newChanges = page.items.size();
            std::vector<SyncChange> batch = std::move(applied.carry);
            batch.insert(batch.end(), std::make_move_iterator(page.items.begin()),
                         std::make_move_iterator(page.items.end()));
            try {
                auto applyPage = [&](SqlConnection& pageSql) {
                    return applyBatch(pageSql, store, kinds, userId, now, std::move(batch), overdue,
                                      page.cursorWhenComplete);
                };
                PageResult result = sql.transaction(applyPage);
                applied.changed += result.changed;
                applied.carry = std::move(result.unapplied);
            } catch (...) {
                // Stored and not rethrown: an exception leaving the job would undo the earlier
                // pages as well. The carry was moved into the failed batch, which does no harm
                // because takeApplied ends the pull on this failure.
                applied.failure = std::current_exception();
                break;
            }
            ++applied.pages;
            applied.newChanges += newChanges;
        }
        return applied;
    };
    co_return co_await database_.write(std::move(job));
}

QSet<QString> SyncPull::overdueKeys() const
{
    QSet<QString> keys;
    for (auto carried = carriedPulls_.cbegin(); carried != carriedPulls_.cend(); ++carried) {
        // A change carried by three pulls in a row has count 3 and is overdue on the fourth.
        if (carried.value() >= overdueAfterPasses) {
            keys.insert(carried.key());
        }
    }
    return keys;
}

void SyncPull::countCarried(const std::vector<SyncChange>& carried)
{
    // Built anew from this pull's carried changes, so a change that got applied loses its count:
    // at 2 it either rises to 3 or starts again from 1 later. A key that appears twice rises only
    // once, as both read the old count.
    QHash<QString, int> counts;
    for (const SyncChange& change : carried) {
        counts.insert(change.key(), carriedPulls_.value(change.key()) + 1);
    }
    carriedPulls_ = std::move(counts);
}
