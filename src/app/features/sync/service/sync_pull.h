#pragma once

#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_kinds.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_stages.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class AppDatabase;
class Clock;
struct SyncChange;

// The pull stage of a sync pass: reads the user's change feed page by page from the stored cursor
// (scope "ostrel_v2:<user id>") and writes each page into the local tables in ONE database job:
// its changes in pull order (sync_feed.h) through SyncChangeApplier and their kinds, what every
// record they touched derives (a project's progress), and the cursor. So a page is applied whole or
// not at all, and the stored cursor never passes a change that was not applied. Changes of a kind
// the stage was not given are skipped.
//
// A change whose parent is not stored yet is carried to the next page without saving the cursor;
// when the feed ends with changes still carried, the pull ends and the next pass reads those pages
// again. A change that is still carried at the end of `overdueAfterPasses` pulls is applied on the
// next one as overdue: its optional links to missing rows are cleared, or it is dropped when it
// cannot live without its parent. Those counts live in memory only (a restart counts anew).
//
// One pull fetches at most `maxPages` pages; an answer outside 2xx ends it quietly, the cursor
// where it was. API client failures (AuthException) and failures of a page's job (a resource the
// mappers refuse, a database failure) leave the pull with that failure; the failed page leaves
// nothing behind. The stage may be destroyed while it waits: it touches nothing of itself then.
class SyncPull final : public SyncPullStage {
public:
    static constexpr int maxPages = 50;
    static constexpr int overdueAfterPasses = 3;

    SyncPull(const AppDatabase& database, std::unique_ptr<SyncFeedRemote> feed, SyncKinds kinds,
             std::shared_ptr<Clock> clock);

    [[nodiscard]] QCoro::Task<DataKinds> pull(QString userId) override;

private:
    struct PageResult {
        DataKinds changed;
        std::vector<SyncChange> unapplied;
    };

    [[nodiscard]] QCoro::Task<PageResult> applyPage(QString userId, std::vector<SyncChange> batch,
                                                    std::optional<QString> cursorWhenComplete) const;
    QSet<QString> overdueKeys() const;
    void countCarried(const std::vector<SyncChange>& carried);

    const AppDatabase& database_;
    std::unique_ptr<SyncFeedRemote> feed_;
    SyncKinds kinds_;
    std::shared_ptr<Clock> clock_;
    SyncMetadataStore store_;
    // Per change ("<kind>:<id>"), how many pulls in a row ended with it carried.
    QHash<QString, int> carriedPulls_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
