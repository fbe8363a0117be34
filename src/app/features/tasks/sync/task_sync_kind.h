#pragma once

#include <memory>

class TaskRemoteDataSource;
struct SyncKind;

// Tasks as the sync engine handles them (see SyncKind): written after the projects, content items
// and milestones they link to, deleted first. A pulled task waits for the rows its links name; an
// overdue one clears the links whose rows are missing. Its accepted writes and deletes, and its
// pulled changes, touch its project's progress (a moved task also its former project's).
std::shared_ptr<const SyncKind> taskSyncKind(TaskRemoteDataSource& remote);
