#pragma once

#include "features/content/sync/content_remote_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"
#include "features/inbox/sync/inbox_remote_data_source.h"
#include "features/projects/sync/project_remote_data_source.h"
#include "features/sync/service/sync_kinds.h"
#include "features/tasks/sync/task_remote_data_source.h"

#include <memory>

class Clock;
class OstrelApiClient;

// The remote data sources of every synced kind, over one API client, which must outlive them.
struct SyncRemotes {
    explicit SyncRemotes(OstrelApiClient& api);

    HttpProjectRemoteDataSource projects;
    HttpTaskRemoteDataSource tasks;
    HttpContentRemoteDataSource contents;
    HttpInboxRemoteDataSource inbox;
    HttpConversionRemoteDataSource conversions;
};

// The synced kinds of the application, each described by its feature: projects, milestones,
// tasks, content items, publications, inbox items and conversion sessions. The remotes must
// outlive every push.
SyncKinds createSyncKinds(SyncRemotes& remotes, const std::shared_ptr<Clock>& clock);
