#pragma once

#include "features/inbox/model/inbox_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SqlConnection;

// The only code that touches "inbox_items": maps rows to InboxItem and back, every statement scoped
// by the owner's user id that the caller passes. Runs inside a database job on the connection it is
// handed, so it joins that job's transaction. Stateless.
//
// An unknown stored type reads as idea and an unknown status as unprocessed; each stored tag reads
// as its text form, and a tags column that is not a JSON array fails the read (JsonFormatError or
// JsonShapeError). Writes give every column from the item. Database failures propagate unchanged:
// an item that a conversion session refers to cannot be deleted by `deleteForUser` (the schema
// refuses); `deleteWithDependentsForUser` removes those sessions first.
class DriftInboxLocalDataSource {
public:
    // Most recently updated first; rows updated at the same second in no further order.
    QList<InboxItem> readForUser(SqlConnection& sql, const QString& userId) const;
    std::optional<InboxItem> readByIdForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
    // An existing id fails with the database's constraint error.
    void insert(SqlConnection& sql, const InboxItem& item) const;
    // True when exactly one row of this id and owner matched, even if nothing changed.
    bool updateForUser(SqlConnection& sql, const InboxItem& item) const;
    // True when exactly one row was deleted.
    bool deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;

    struct Removal {
        bool deleted = false;          // the item's row was deleted
        QStringList removedSessionIds; // the owner's conversion sessions that referred to it
    };
    // Deletes the item together with the owner's conversion sessions of it (and so their
    // revisions), which the schema requires to go first: a session cannot outlive its item. For
    // an item the owner does not have nothing is removed.
    Removal deleteWithDependentsForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
