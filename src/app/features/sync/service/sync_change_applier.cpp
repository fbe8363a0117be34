#include "features/sync/service/sync_change_applier.h"

#include "core/id/uuid_v7.h"
#include "core/utils/errors.h"
#include "core/utils/json_fields.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/planning/service/project_progress_service.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/ostrel_entity_mapper.h"

namespace {

using Outcome = SyncChangeApplier::Outcome;

// A session the local tables can hold names its current revision among its revisions.
bool carriesCurrentRevision(const Json& session)
{
    const std::optional<QString> current = json::stringAt(session, "currentRevisionId");
    if (!current) {
        return false;
    }
    for (const Json& revision : json::objectElements(session.value("revisions", Json()))) {
        if (json::stringAt(revision, "id") == current) {
            return true;
        }
    }
    return false;
}

} // namespace

SyncChangeApplier::SyncChangeApplier(SqlConnection& sql, const SyncMetadataStore& store, QString userId, Instant now)
    : sql_(sql), userId_(std::move(userId)), records_(sql, store, now)
{
}

Outcome SyncChangeApplier::apply(const SyncChange& change, bool overdue)
{
    const std::optional<QString> id = change.resourceId();
    if (!id) {
        return Outcome::handled;
    }
    const QString& kind = change.resourceType;
    const Json& resource = change.resource;
    const bool deleted = change.deleted;
    if (kind == SyncResourceType::project) {
        return applyProject(*id, resource, deleted);
    }
    if (kind == SyncResourceType::milestone) {
        return applyMilestone(*id, resource, deleted, overdue);
    }
    if (kind == SyncResourceType::task) {
        return applyTask(*id, resource, deleted, overdue);
    }
    if (kind == SyncResourceType::content) {
        return applyContent(*id, resource, deleted, overdue);
    }
    if (kind == SyncResourceType::platformPublication) {
        return applyPublication(*id, resource, deleted, overdue);
    }
    if (kind == SyncResourceType::inboxItem) {
        return applyInbox(*id, resource, deleted, overdue);
    }
    if (kind == SyncResourceType::conversionSession) {
        return applyConversion(*id, resource, deleted, overdue);
    }
    return Outcome::handled;
}

void SyncChangeApplier::recalculateTouchedProjects(ProjectProgressService& progress)
{
    for (const QString& projectId : std::as_const(touchedProjects_)) {
        try {
            progress.recalculateProject(sql_, projectId, userId_);
        } catch (const StateError&) {
            // Deleted by this page or never stored: nothing to derive.
        }
    }
    touchedProjects_.clear();
}

Outcome SyncChangeApplier::applyProject(const QString& id, const Json& resource, bool deleted)
{
    const bool exists = hasProject(id);
    records_.apply(SyncResourceType::project, id, resource, deleted,
                   {.write =
                        [&] {
                            const Project project = projectFromJson(resource, userId_);
                            exists ? void(projects_.updateForUser(sql_, project)) : projects_.insert(sql_, project);
                        },
                    .remove =
                        [&] {
                            // The schema keeps a project while milestones refer to it.
                            for (const Milestone& milestone : milestones_.readForProject(sql_, id, userId_)) {
                                milestones_.deleteForUser(sql_, milestone.id, userId_);
                                records_.forget(SyncResourceType::milestone, milestone.id);
                            }
                            projects_.deleteForUser(sql_, id, userId_);
                        }});
    if (!deleted) {
        touch(id);
    }
    return Outcome::handled;
}

Outcome SyncChangeApplier::applyMilestone(const QString& id, const Json& resource, bool deleted, bool overdue)
{
    const std::optional<QString> projectId = json::stringAt(resource, "projectId");
    if (!projectId) {
        return Outcome::handled;
    }
    if (!deleted && !hasProject(*projectId)) {
        // A milestone cannot exist without its project: an overdue one is dropped.
        return overdue ? Outcome::handled : Outcome::notYet;
    }
    const bool exists = milestones_.readByIdForUser(sql_, id, userId_).has_value();
    records_.apply(SyncResourceType::milestone, id, resource, deleted,
                   {.write =
                        [&] {
                            const Milestone milestone = milestoneFromJson(resource, userId_);
                            exists ? void(milestones_.updateForUser(sql_, milestone))
                                   : milestones_.insert(sql_, milestone);
                        },
                    .remove = [&] { milestones_.deleteForUser(sql_, id, userId_); }});
    touch(projectId);
    return Outcome::handled;
}

Outcome SyncChangeApplier::applyTask(const QString& id, const Json& resource, bool deleted, bool overdue)
{
    std::optional<TaskItem> task;
    if (!deleted) {
        task = taskFromJson(resource, userId_);
        const bool linksReady = settleLink(task->projectId, overdue, [this](const QString& p) { return hasProject(p); })
                                && settleLink(task->contentId, overdue, [this](const QString& c) { return hasContent(c); })
                                && settleLink(task->milestoneId, overdue,
                                              [this](const QString& m) { return hasMilestone(m); });
        if (!linksReady) {
            return Outcome::notYet;
        }
    }
    const std::optional<TaskItem> local = tasks_.readByIdForUser(sql_, id, userId_);
    records_.apply(SyncResourceType::task, id, resource, deleted,
                   {.write =
                        [&] {
                            if (!local) {
                                tasks_.insert(sql_, *task);
                                return;
                            }
                            tasks_.updateForUser(sql_, *task);
                            // The project the task left loses it from its progress.
                            touch(local->projectId);
                        },
                    .remove = [&] { tasks_.deleteForUser(sql_, id, userId_); }});
    touch(json::stringAt(resource, "projectId"));
    return Outcome::handled;
}

Outcome SyncChangeApplier::applyContent(const QString& id, const Json& resource, bool deleted, bool overdue)
{
    const std::optional<ContentItem> local = contents_.readByIdForUser(sql_, id, userId_);
    std::optional<ContentItem> item;
    if (!deleted) {
        // A link to a project that only this device has survives a cloud copy without one.
        const std::optional<QString> preserved =
            local && local->projectId && !isUuidV7(*local->projectId) ? local->projectId : std::nullopt;
        item = contentFromJson(resource, userId_, preserved);
        if (!settleLink(item->projectId, overdue, [this](const QString& p) { return hasProject(p); })) {
            return Outcome::notYet;
        }
    }
    records_.apply(SyncResourceType::content, id, resource, deleted,
                   {.write =
                        [&] {
                            local ? void(contents_.updateForUser(sql_, *item)) : contents_.insert(sql_, *item);
                            upsertRemoteChildren(resource, id);
                        },
                    .remove =
                        [&] {
                            for (const PlatformPublication& publication : contents_.readForContent(sql_, id, userId_)) {
                                records_.forget(SyncResourceType::platformPublication, publication.id);
                            }
                            contents_.deleteForUser(sql_, id, userId_);
                        }});
    touch(json::stringAt(resource, "projectId"));
    return Outcome::handled;
}

void SyncChangeApplier::upsertRemoteChildren(const Json& resource, const QString& contentId)
{
    const QList<Json> elements = json::objectElements(resource.value("publications", Json()));
    const QList<PlatformPublication> publications = publicationsFromJson(resource, contentId, userId_);
    for (qsizetype i = 0; i < publications.size(); ++i) {
        const PlatformPublication& publication = publications[i];
        const bool exists = contents_.readPublicationByIdForUser(sql_, publication.id, userId_).has_value();
        records_.apply(SyncResourceType::platformPublication, publication.id, elements[i], false,
                       {.write = [&] {
                            exists ? void(contents_.updatePublicationForUser(sql_, publication))
                                   : contents_.insertPublication(sql_, publication);
                        }});
    }
    const std::optional<ContentSource> source = sourceFromJson(resource, contentId, userId_);
    if (source && !contents_.readSourceForContent(sql_, contentId, userId_)) {
        contents_.insertSource(sql_, *source);
    }
}

Outcome SyncChangeApplier::applyPublication(const QString& id, const Json& resource, bool deleted, bool overdue)
{
    const std::optional<QString> contentId = json::stringAt(resource, "contentId");
    if (!contentId) {
        return Outcome::handled;
    }
    const bool exists = contents_.readPublicationByIdForUser(sql_, id, userId_).has_value();
    if (!deleted && !exists && !hasContent(*contentId)) {
        // A publication cannot exist without its content item: an overdue one is dropped.
        return overdue ? Outcome::handled : Outcome::notYet;
    }
    records_.apply(SyncResourceType::platformPublication, id, resource, deleted,
                   {.write =
                        [&] {
                            const PlatformPublication publication = publicationFromJson(resource, *contentId, userId_);
                            exists ? void(contents_.updatePublicationForUser(sql_, publication))
                                   : contents_.insertPublication(sql_, publication);
                        },
                    .remove = [&] { contents_.deletePublicationForUser(sql_, id, userId_); }});
    return Outcome::handled;
}

Outcome SyncChangeApplier::applyInbox(const QString& id, const Json& resource, bool deleted, bool overdue)
{
    std::optional<InboxItem> item;
    if (!deleted) {
        item = inboxFromJson(resource, userId_);
        if (!settleLink(item->convertedContentId, overdue, [this](const QString& c) { return hasContent(c); })) {
            return Outcome::notYet;
        }
    }
    const bool exists = hasInboxItem(id);
    records_.apply(SyncResourceType::inboxItem, id, resource, deleted,
                   {.write = [&] { exists ? void(inbox_.updateForUser(sql_, *item)) : inbox_.insert(sql_, *item); },
                    .remove =
                        [&] {
                            const auto removal = inbox_.deleteWithDependentsForUser(sql_, id, userId_);
                            for (const QString& sessionId : removal.removedSessionIds) {
                                records_.forget(SyncResourceType::conversionSession, sessionId);
                            }
                        }});
    return Outcome::handled;
}

Outcome SyncChangeApplier::applyConversion(const QString& id, const Json& resource, bool deleted, bool overdue)
{
    std::optional<ConversionSession> session;
    if (!deleted) {
        // Stored without its current revision, the session could never be read again.
        if (!carriesCurrentRevision(resource)) {
            return Outcome::handled;
        }
        session = conversionFromJson(resource, userId_);
        if (!hasInboxItem(session->inboxItemId)) {
            // A session cannot exist without its inbox item: an overdue one is dropped.
            return overdue ? Outcome::handled : Outcome::notYet;
        }
        if (!settleLink(session->convertedContentId, overdue, [this](const QString& c) { return hasContent(c); })) {
            return Outcome::notYet;
        }
    }
    records_.apply(SyncResourceType::conversionSession, id, resource, deleted,
                   {.write = [&] { conversions_.replaceFromRemote(sql_, *session); },
                    .remove = [&] { conversions_.deleteForUser(sql_, id, userId_); }});
    return Outcome::handled;
}

bool SyncChangeApplier::hasProject(const QString& id) const
{
    return projects_.readByIdForUser(sql_, id, userId_).has_value();
}

bool SyncChangeApplier::hasContent(const QString& id) const
{
    return contents_.readByIdForUser(sql_, id, userId_).has_value();
}

bool SyncChangeApplier::hasMilestone(const QString& id) const
{
    return milestones_.readByIdForUser(sql_, id, userId_).has_value();
}

bool SyncChangeApplier::hasInboxItem(const QString& id) const
{
    return inbox_.readByIdForUser(sql_, id, userId_).has_value();
}

template <typename Has>
bool SyncChangeApplier::settleLink(std::optional<QString>& link, bool overdue, Has has) const
{
    if (!link || has(*link)) {
        return true;
    }
    if (overdue) {
        link.reset();
        return true;
    }
    return false;
}

void SyncChangeApplier::touch(const std::optional<QString>& projectId)
{
    if (projectId) {
        touchedProjects_.insert(*projectId);
    }
}
