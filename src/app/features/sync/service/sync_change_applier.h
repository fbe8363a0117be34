#pragma once

#include "core/utils/instant.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/sync/service/pulled_record.h"
#include "features/sync/service/sync_feed.h"
#include "features/tasks/service/drift_task_data_source.h"

#include <QSet>
#include <QString>

class ProjectProgressService;
class SqlConnection;
class SyncMetadataStore;

// Writes pulled changes of the feed into the user's local tables, inside the database job of one
// page: it never awaits and touches nothing but that job's connection. Each change is checked
// for the parents its row needs, then goes through PulledRecords (which protects local changes
// that wait for the push), and its row is written or deleted through the kind's data source.
//
// A change that the application cannot use is handled by skipping it: a resource that is not an
// object or has no string "id" (a milestone also needs "projectId", a publication "contentId"), an
// unknown kind, and a conversion session that arrives without its current revision. A change
// whose parent is not stored locally yet (a milestone's project, a task's project, content item or
// milestone, a content item's project, a new publication's content item, a session's inbox item,
// the content item an inbox item or session was converted into) is not yet applied, unless it is
// overdue: then a link that may be empty is cleared and a change that cannot live without its
// parent (milestone, publication, session) is dropped.
//
// A deletion takes the rows that the schema does not let outlive the record: a project's
// milestones, an inbox item's conversion sessions, a content item's publications (with their sync
// records); links to the deleted row are cleared by the schema. Mapper failures (JsonShapeError)
// and database failures propagate: the page's job rolls back.
class SyncChangeApplier {
public:
    enum class Outcome { handled, notYet };

    SyncChangeApplier(SqlConnection& sql, const SyncMetadataStore& store, QString userId, Instant now);

    Outcome apply(const SyncChange& change, bool overdue);
    // Recalculates every project that an applied change touched; a project that is gone is
    // passed over.
    void recalculateTouchedProjects(ProjectProgressService& progress);

private:
    Outcome applyProject(const QString& id, const Json& resource, bool deleted);
    Outcome applyMilestone(const QString& id, const Json& resource, bool deleted, bool overdue);
    Outcome applyTask(const QString& id, const Json& resource, bool deleted, bool overdue);
    Outcome applyContent(const QString& id, const Json& resource, bool deleted, bool overdue);
    Outcome applyPublication(const QString& id, const Json& resource, bool deleted, bool overdue);
    Outcome applyInbox(const QString& id, const Json& resource, bool deleted, bool overdue);
    Outcome applyConversion(const QString& id, const Json& resource, bool deleted, bool overdue);
    void upsertRemoteChildren(const Json& resource, const QString& contentId);

    bool hasProject(const QString& id) const;
    bool hasContent(const QString& id) const;
    bool hasMilestone(const QString& id) const;
    bool hasInboxItem(const QString& id) const;
    // Whether a link may stay: it is empty or its row is stored; an overdue change clears it.
    template <typename Has>
    bool settleLink(std::optional<QString>& link, bool overdue, Has has) const;
    void touch(const std::optional<QString>& projectId);

    SqlConnection& sql_;
    QString userId_;
    PulledRecords records_;
    DriftProjectDataSource projects_;
    DriftMilestoneDataSource milestones_;
    DriftTaskDataSource tasks_;
    DriftContentDataSource contents_;
    DriftInboxLocalDataSource inbox_;
    DriftConversionLocalDataSource conversions_;
    QSet<QString> touchedProjects_;
};
