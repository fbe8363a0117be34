#include "features/sync/service/sync_pull.h"

#include "core/database/app_database.h"
#include "core/platform/clock.h"
#include "features/sync/service/sync_change_applier.h"
#include "features/sync/service/sync_feed.h"
#include "features/sync/sync_log.h"

namespace {

QString cursorScope(const QString& userId)
{
    return QStringLiteral("ostrel_v2:") + userId;
}

bool isSuccess(const ApiHttpResult& answer)
{
    return answer.statusCode >= 200 && answer.statusCode < 300;
}

} // namespace

SyncPull::SyncPull(const AppDatabase& database, std::unique_ptr<SyncFeedRemote> feed, SyncKinds kinds,
                   std::shared_ptr<Clock> clock)
    : database_(database), feed_(std::move(feed)), kinds_(std::move(kinds)), clock_(std::move(clock)), store_(clock_)
{
}

QCoro::Task<DataKinds> SyncPull::pull(QString userId)
{
    const std::weak_ptr<bool> alive = alive_;
    auto readCursor = [store = store_, scope = cursorScope(userId)](SqlConnection& sql) {
        return store.cursor(sql, scope);
    };
    std::optional<QString> cursor = co_await database_.read(std::move(readCursor));
    std::vector<SyncChange> carry;
    DataKinds changed;
    // The next page is asked for while this one is applied; the cursor still moves only with a
    // page applied in full.
    std::optional<QCoro::Task<ApiHttpResult>> request{feed_->changes(cursor)};
    for (int page = 0; page < maxPages && !alive.expired(); ++page) {
        const ApiHttpResult answer = co_await std::move(*request);
        request.reset();
        if (alive.expired()) {
            co_return changed;
        }
        if (!isSuccess(answer)) {
            qCDebug(lcSync) << "pull: the feed answered" << answer.statusCode << "- ending the pull";
            co_return changed;
        }
        const SyncFeedPage feedPage = SyncFeedPage::fromJson(answer.json);
        const bool nothingNew = feedPage.items.empty();
        const bool nothingToApply = nothingNew && carry.empty();
        std::vector<SyncChange> batch = std::move(carry);
        batch.insert(batch.end(), feedPage.items.begin(), feedPage.items.end());
        const std::optional<QString> next = feedPage.nextCursor;
        std::optional<QString> cursorWhenComplete = next;
        if (!cursorWhenComplete) {
            cursorWhenComplete = feedPage.lastItemCursor();
        }
        if (next && next != cursor && page + 1 < maxPages && !feedPage.items.empty()) {
            request.emplace(feed_->changes(next));
        }
        PageResult result = co_await applyPage(userId, std::move(batch), std::move(cursorWhenComplete));
        if (alive.expired()) {
            co_return changed;
        }
        changed += result.changed;
        carry = std::move(result.unapplied);
        qCDebug(lcSync) << "pull: page applied," << feedPage.items.size() << "new changes," << carry.size()
                        << "waiting for their parents";
        const bool waitForMore = !carry.empty() && nothingNew;
        if (nothingToApply || waitForMore || !next || next == cursor) {
            break;
        }
        cursor = next;
    }
    if (!alive.expired()) {
        countCarried(carry);
    }
    co_return changed;
}

QCoro::Task<SyncPull::PageResult> SyncPull::applyPage(QString userId, std::vector<SyncChange> batch,
                                                      std::optional<QString> cursorWhenComplete) const
{
    auto job = [store = store_, kinds = kinds_, userId, batch = std::move(batch), overdue = overdueKeys(),
                cursorWhenComplete, now = clock_->now()](SqlConnection& sql) mutable {
        sortForPull(batch, kinds);
        SyncChangeApplier applier(sql, store, userId, now, kinds);
        PageResult result;
        for (const SyncChange& change : batch) {
            if (applier.apply(change, overdue.contains(change.key())) == PullOutcome::notYet) {
                result.unapplied.push_back(change);
            }
        }
        applier.recomputeTouched();
        result.changed = applier.changed();
        if (result.unapplied.empty() && cursorWhenComplete) {
            store.saveCursor(sql, cursorWhenComplete, cursorScope(userId));
        }
        return result;
    };
    co_return co_await database_.write(std::move(job));
}

QSet<QString> SyncPull::overdueKeys() const
{
    QSet<QString> keys;
    for (auto carried = carriedPulls_.cbegin(); carried != carriedPulls_.cend(); ++carried) {
        if (carried.value() >= overdueAfterPasses) {
            keys.insert(carried.key());
        }
    }
    return keys;
}

void SyncPull::countCarried(const std::vector<SyncChange>& carried)
{
    QHash<QString, int> counts;
    for (const SyncChange& change : carried) {
        counts.insert(change.key(), carriedPulls_.value(change.key()) + 1);
    }
    carriedPulls_ = std::move(counts);
}
