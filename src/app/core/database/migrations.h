#pragma once

class SqlConnection;

// What runs each time a worker opens its file, before any job.
namespace migrations {

// Brings the file to the current schema version and switches foreign-key enforcement on:
// - version 0 (never set up): the creation step (every table, the sync tables, the indexes);
// - an older version: the upgrade steps from that version, then a check of every foreign key,
//   which fails with StateError("Database migration failed foreign key integrity check: ...");
// - a newer version: refused with StateError, the file untouched (a newer build wrote it).
// Creation or upgrade and the new user_version are one transaction: a failure leaves the file as it
// was, so a later start runs the same upgrade again. Foreign keys are switched on only afterwards,
// so no step of an upgrade is refused for a foreign key and no rebuild cascades.
void prepareSchema(SqlConnection& connection);

} // namespace migrations
