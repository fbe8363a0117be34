/*
 * Runs a pull for one user against the fake cloud's feed and shows both sides in the same
 * "id|title" lines, so a test can compare local rows and cloud resources as plain lists. The
 * resource builders pass sample models through the features' create-body mappers and then add or
 * drop what a copy placed directly in the cloud needs to be different.
 */
#include "pull_fixture.h"

#include "core/database/sql_connection.h"
#include "core/utils/json_fields.h"
#include "features/content/sync/content_remote_mapper.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "support/coroutine_runner.h"

#include <algorithm>

// The stage takes the database and the kinds, so both must stay declared before it in the struct;
// members are built in that order.
PullFixture::PullFixture() : stage(db.database(), std::make_unique<HttpSyncFeedRemote>(api), kinds, clock) {}

DataKinds PullFixture::pull()
{
    return await(stage.pull(userId));
}

std::optional<QString> PullFixture::cursor() const
{
    // The prefix and the user id form the key, so each user has a cursor of their own: for a user
    // "u1" it is "ostrel_v2:u1".
    return db.read([this](SqlConnection& sql) { return store.cursor(sql, QStringLiteral("ostrel_v2:") + userId); });
}

QStringList PullFixture::feedCursorsAsked()
{
    QStringList cursors;
    for (const RecordedRequest& request : cloud.server().requestsTo("GET", QStringLiteral("/v1/changes"))) {
        cursors << request.queryValue(QStringLiteral("cursor"));
    }
    return cursors;
}

std::optional<SyncRecord> PullFixture::record(const QString& kind, const QString& id) const
{
    return db.read([this, kind, id](SqlConnection& sql) { return store.read(sql, kind, id); });
}

void PullFixture::insertRecord(const SyncRecord& record) const
{
    db.write([this, record](SqlConnection& sql) { store.insert(sql, record); });
}

SyncRecord PullFixture::waitingRecord(const QString& kind, const QString& id, SyncStatus status,
                                      qint64 serverVersion) const
{
    return SyncRecord{.resourceType = kind,
                      .resourceId = id,
                      .serverVersion = serverVersion,
                      .syncStatus = status,
                      .pendingOperation = SyncOperation::update,
                      .lastErrorCode = std::nullopt,
                      .lastAttemptAt = std::nullopt,
                      .attemptCount = 0,
                      .localRevision = 2,
                      .remoteSnapshotJson = std::nullopt,
                      .createdAt = clock->now(),
                      .updatedAt = clock->now()};
}

QStringList PullFixture::local(const QString& table) const
{
    const QString title = table == QLatin1String("projects") ? QStringLiteral("name") : QStringLiteral("title");
    // For "tasks" this gives SELECT id, title FROM tasks ORDER BY id.
    const QString query = QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(title, table);
    // The view passed below points into this array, which therefore has to be a named local and
    // not a temporary of an earlier statement.
    const QByteArray text = query.toUtf8();
    return db.rows(std::string_view(text.constData(), size_t(text.size())));
}

QStringList PullFixture::remote(const QString& kind)
{
    const std::string title = kind == FakeCloudResources::project ? "name" : "title";
    QStringList rows;
    for (const Json& resource : resources().resources(userId, kind)) {
        rows << json::stringAt(resource, "id").value_or(QString()) + QLatin1Char('|')
                    + json::stringAt(resource, title).value_or(QString());
    }
    // Whole lines are sorted, which gives the order of the ids as long as no id is the beginning
    // of another.
    std::sort(rows.begin(), rows.end());
    return rows;
}

Json projectResource(const QString& id)
{
    return projectCreateBody(sampleProject(id));
}

Json milestoneResource(const QString& id, const QString& projectId)
{
    Json resource = milestoneCreateBody(sampleMilestone(id, projectId));
    // A client names the project in the path of its create request; a copy put straight into the
    // cloud has no path and carries it as a field.
    resource["projectId"] = projectId.toStdString();
    return resource;
}

Json taskResource(const QString& id, const std::optional<QString>& projectId, const QString& title)
{
    TaskItem task = sampleTask(id);
    // Replaces the sample's own link, so without an argument the task hangs on no project.
    task.projectId = projectId;
    task.title = title;
    return taskCreateBody(task);
}

Json contentResource(const QString& id, const QList<PlatformPublication>& publications)
{
    ContentItem item = sampleContent(id);
    item.projectId.reset();
    Json resource = contentCreateBody(item, publications, std::nullopt);
    resource["source"]["createdAt"] = json::instantOrNull(item.createdAt);
    // The loop takes references, so the times land in the resource itself.
    for (Json& publication : resource["publications"]) {
        publication["createdAt"] = json::instantOrNull(item.createdAt);
        publication["updatedAt"] = json::instantOrNull(item.updatedAt);
    }
    return resource;
}

Json inboxResource(const QString& id)
{
    InboxItem item = sampleInboxItem(id);
    item.convertedContentId.reset();
    return inboxCreateBody(item);
}

Json sessionResource(const QString& id, const QString& inboxItemId)
{
    ConversionSession session = sampleSession(id, inboxItemId);
    session.convertedContentId.reset();
    return conversionCreateBody(session);
}
