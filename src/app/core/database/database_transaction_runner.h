#pragma once

#include "core/database/app_database.h"

// How a repository runs one operation as one transaction:
//
//   auto action = [tasks, progress, outbox, task, projectId, user](SqlConnection& sql) {
//       tasks.insert(sql, task);                           // data sources,
//       progress.recalculateProject(sql, projectId, user); // the progress service
//       return outbox.markLocalChange(sql, ...);           // and the sync outbox: all synchronous
//   };
//   const LocalChangeReceipt receipt = co_await transactions.runInTransaction(std::move(action));
//
// (The action is named first: see app_database.h.)
//
// The action runs as one write job of the AppDatabase (see app_database.h): it commits when it
// returns, and its value reaches the caller only after the commit; when it throws, everything it
// wrote is rolled back and the caller receives that very exception. Data sources, the progress
// service and the outbox are synchronous functions of the SqlConnection& they are handed, so
// whatever they write inside the action belongs to its transaction; a nested unit of work that
// must roll back alone is `sql.transaction(...)` (a SAVEPOINT). The runner holds the database
// without owning it, is cheap to copy, and adds no lock or queue of its own.
class DatabaseTransactionRunner {
public:
    explicit DatabaseTransactionRunner(const AppDatabase& database) : database_(&database) {}

    template <typename Action>
    [[nodiscard]] auto runInTransaction(Action action) const
    {
        return database_->write(std::move(action));
    }

private:
    const AppDatabase* database_;
};
