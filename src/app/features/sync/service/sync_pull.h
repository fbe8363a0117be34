#pragma once

#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_kinds.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_stages.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
struct SyncChange;

// The pull stage of a sync pass: reads the user's change feed page by page from the stored cursor
// (scope "ostrel_v2:<user id>") and writes the pages into the local tables: each page's changes in
// pull order (sync_feed.h) through SyncChangeApplier and their kinds, what every record they touched
// derives (a project's progress), and the cursor, in one savepoint. So a page is applied whole or
// not at all, and the stored cursor never passes a change that was not applied.
//
// The feed is read ahead while the database applies: one job applies every page that arrived while
// the job before it ran, in order, so a slow database gets fewer, larger commits. A page that fails
// leaves nothing behind; the pages before it in its job stay applied, with their cursor. Changes of
// a kind the stage was not given are skipped.
//
// A change whose parent is not stored yet is carried to the next page without saving the cursor;
// when the feed ends with changes still carried, the pull ends and the next pass reads those pages
// again. A change that is still carried at the end of `overdueAfterPasses` pulls is applied on the
// next one as overdue: its optional links to missing rows are cleared, or it is dropped when it
// cannot live without its parent. Those counts live in memory only (a restart counts anew).
//
// One pull fetches at most `maxPages` pages; an answer outside 2xx ends it quietly, the cursor
// where the pages before it left it. API client failures (AuthException) and failures of a page (a
// resource the mappers refuse, a database failure) leave the pull with that failure, once the
// pages before it are applied. The stage may be destroyed while it waits: it touches nothing of
// itself then.
class SyncPull final : public SyncPullStage {
public:
    static constexpr int maxPages = 50;
    static constexpr int overdueAfterPasses = 3;

    SyncPull(const AppDatabase& database, std::unique_ptr<SyncFeedRemote> feed, SyncKinds kinds,
             std::shared_ptr<Clock> clock);

    [[nodiscard]] QCoro::Task<DataKinds> pull(QString userId) override;

private:
    // A page as fetched: its changes in feed order, and the cursor saved once they are all applied.
    struct FetchedPage {
        std::vector<SyncChange> items;
        std::optional<QString> cursorWhenComplete;
    };
    // What a job of pages did: how many pages and new changes it applied, what views show of them,
    // the changes still waiting for their parents after its last page, and the failure of the page
    // it stopped at.
    struct AppliedPages {
        int pages = 0;
        std::size_t newChanges = 0;
        DataKinds changed;
        std::vector<SyncChange> carry;
        std::exception_ptr failure;
    };

    // One job: `pages` applied in turn, the carry of each going to the next.
    [[nodiscard]] QCoro::Task<AppliedPages> applyPages(QString userId, std::vector<SyncChange> carry,
                                                       std::vector<FetchedPage> pages, QSet<QString> overdue) const;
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
