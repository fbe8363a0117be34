#pragma once

#include <memory>

class Clock;
class InboxRemoteDataSource;
struct SyncKind;

// Inbox items as the sync engine handles them (see SyncKind): written after content items, deleted
// among the first. Any delete takes the item's conversion sessions along, which cannot outlive it
// locally, with their sync records. A pulled item waits for the content item it was converted into
// (an overdue one drops the link).
std::shared_ptr<const SyncKind> inboxSyncKind(InboxRemoteDataSource& remote, std::shared_ptr<Clock> clock);
