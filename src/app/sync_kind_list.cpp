#include "sync_kind_list.h"

#include "features/content/sync/content_sync_kinds.h"
#include "features/inbox/conversion/sync/conversion_sync_kind.h"
#include "features/inbox/sync/inbox_sync_kind.h"
#include "features/projects/sync/project_sync_kinds.h"
#include "features/tasks/sync/task_sync_kind.h"

SyncRemotes::SyncRemotes(OstrelApiClient& api) : projects(api), tasks(api), contents(api), inbox(api), conversions(api)
{
}

// The kinds' ranks make one order: writes of projects, content items, publications, milestones,
// tasks, inbox items and conversion sessions; deletes of tasks, inbox items and conversion sessions,
// then milestones, publications, content items and projects.
SyncKinds createSyncKinds(SyncRemotes& remotes, const std::shared_ptr<Clock>& clock)
{
    SyncKinds kinds;
    kinds.add(projectSyncKind(remotes.projects));
    kinds.add(milestoneSyncKind(remotes.projects));
    kinds.add(taskSyncKind(remotes.tasks));
    kinds.add(contentSyncKind(remotes.contents, clock));
    kinds.add(publicationSyncKind(remotes.contents));
    kinds.add(inboxSyncKind(remotes.inbox, clock));
    kinds.add(conversionSyncKind(remotes.conversions));
    return kinds;
}
