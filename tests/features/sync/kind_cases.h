#pragma once

#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_outbox.h"

#include <QList>
#include <QString>

#include <functional>

class SqlConnection;

// The seven synced kinds as the sync tests drive them. Their records form a family (a project with
// a milestone, a task of both, a content item of the project with a publication made inside its
// first create and one made on its own, an inbox item with a conversion session); member 1 of the
// family holds the parents of every other member, so a test may make more records of a kind. A
// new kind joins the tests that go through all kinds by a line of `kindCases()`, which lists
// parents first.
struct KindCase {
    QString kind;
    // The local table of its rows.
    const char* table = "";
    // The digit that the ids of this kind end with; member `m` of the family has uuid(10 * m + slot).
    int slot = 0;
    // The create's path (the parents are member 1), and the prefix of a record's own path.
    QString createPath;
    QString itemPrefix;
    // Conversion sessions are never deleted in the cloud: a delete goes out as a write.
    bool deletable = true;
    // A field of the cloud's copy that another device edits, and the JSON text it writes there.
    const char* remoteKey = "";
    const char* remoteValue = "";
    // Writes the row of `id` as `edition` (0 as made: inserted; later ones change a text field) for
    // `userId`, and records `operation` in the outbox, as the repositories do, in the caller's job. A
    // delete only records it: the row stays as a hidden tombstone until the push (a publication of
    // an item whose first create has not gone goes at once).
    using Change = std::function<LocalChangeReceipt(SqlConnection& sql, const SyncOutbox& outbox, const QString& userId,
                                                    const QString& id, SyncOperation operation, int edition)>;
    Change change;

    QString id(int member = 1) const;
    QString itemPath(int member = 1) const { return itemPrefix + id(member); }
};

// The publication written while the content item `contentId` waits for its first create.
QString embeddedPublicationOf(const QString& contentId);

// Parents first: project, milestone, content item, publication, task, inbox item, conversion
// session.
const QList<KindCase>& kindCases();
const KindCase& kindCase(const QString& kind);
// The cases of `kind` and of the kinds it hangs on, parents first.
QList<KindCase> casesUpTo(const QString& kind);
