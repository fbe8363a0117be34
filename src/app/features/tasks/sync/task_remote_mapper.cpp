/*
 * Turns a task into the JSON bodies that create or patch it in the cloud, and reads a cloud
 * resource back into a task. Both bodies hand the same field writer to cloud_wire as a callback,
 * so they carry the same task fields. Reading is a separate path, and its key names have to be
 * kept in step with the writer by hand.
 */
#include "features/tasks/sync/task_remote_mapper.h"

#include "core/utils/json_fields.h"
#include "features/sync/cloud_wire.h"

namespace {

// The keys after "id" (create) or "version" (patch).
void addTaskFields(Json& body, const TaskItem& task)
{
    // A key added here goes out in creates and patches alike. It needs a matching read in
    // taskFromJson, or its value is dropped when the resource comes back.
    body["title"] = task.title.toStdString();
    body["notes"] = json::textOrNull(task.notes);
    body["priority"] = toStorage(task.priority).toStdString();
    body["scheduledDate"] = cloud_wire::date(task.scheduledDate);
    body["projectId"] = cloud_wire::reference(task.projectId);
    body["contentId"] = cloud_wire::reference(task.contentId);
    body["milestoneId"] = cloud_wire::reference(task.milestoneId);
    body["isCompleted"] = task.isCompleted;
    body["completedAt"] = json::instantOrNull(task.completedAt);
}

} // namespace

Json taskCreateBody(const TaskItem& task)
{
    return cloud_wire::createBody(task, addTaskFields);
}

Json taskPatchBody(const TaskItem& task, qint64 version)
{
    return cloud_wire::patchBody(task, version, addTaskFields);
}

TaskItem taskFromJson(const Json& resource, const QString& userId)
{
    const JsonFields fields(resource, "task");
    const std::optional<QString> priority = fields.optionalString("priority");
    // Initialisers run from top to bottom, so with several bad keys the first in this order is the
    // one reported; only a priority of the wrong type, already read above, comes before them.
    return TaskItem{
        .id = fields.string("id"),
        .userId = userId,
        .projectId = fields.optionalString("projectId"),
        .contentId = fields.optionalString("contentId"),
        .milestoneId = fields.optionalString("milestoneId"),
        .title = fields.string("title"),
        .notes = fields.optionalString("notes"),
        .scheduledDate = cloud_wire::strictDate(fields, "scheduledDate").value_or(QDate(1970, 1, 1)),
        .priority = priority ? cloud_wire::strictName<TaskPriority>(*priority, "priority") : TaskPriority::medium,
        .isCompleted = fields.isTrue("isCompleted"),
        .completedAt = fields.optionalInstant("completedAt"),
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}
