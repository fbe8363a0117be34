#pragma once

#include <memory>

class ProjectRemoteDataSource;
struct SyncKind;

// Projects and milestones as the sync engine handles them (see SyncKind).
//
// Project: written first of all, deleted last. Its delete waits until the project's milestones are
// gone; a pulled delete takes the milestones along with their sync records. It derives its
// progress from its milestones and tasks, recomputed whenever a change touches it.
std::shared_ptr<const SyncKind> projectSyncKind(ProjectRemoteDataSource& remote);

// Milestone: written after projects and content items, deleted before them; created under its
// project, which it cannot live without: a pulled milestone waits for its project (an overdue one
// is dropped), and one without "projectId" is skipped. Its accepted deletes and its pulled changes
// touch its project's progress.
std::shared_ptr<const SyncKind> milestoneSyncKind(ProjectRemoteDataSource& remote);
