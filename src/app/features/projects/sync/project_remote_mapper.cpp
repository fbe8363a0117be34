/*
 * Converts projects and milestones to the JSON bodies of cloud writes and builds them back from
 * pulled resources. Create and patch bodies share one field function per type, so both send the
 * same editable fields. Reading is stricter than reading from the database: names and dates go
 * through the strict helpers of cloud_wire.
 */
#include "features/projects/sync/project_remote_mapper.h"

#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"
#include "features/sync/cloud_wire.h"

namespace {

// The keys after "id" (create) or "version" (patch).
void addProjectFields(Json& body, const Project& project)
{
    // Qt's toStdString gives UTF-8, the encoding JSON text needs. Progress is not among the
    // fields, so it is never sent.
    body["name"] = project.name.toStdString();
    // The key is present even without a description, so a patch can clear one that was set
    // earlier.
    body["description"] = json::textOrNull(project.description);
    body["status"] = toStorage(project.status).toStdString();
    body["startDate"] = cloud_wire::date(project.startDate);
    body["targetDate"] = cloud_wire::date(project.targetDate);
    body["tags"] = json::stringArray(project.tags);
}

// The project id is left out: a create has it in the request path, and a patch does not move a
// milestone.
void addMilestoneFields(Json& body, const Milestone& milestone)
{
    body["title"] = milestone.title.toStdString();
    body["description"] = json::textOrNull(milestone.description);
    body["status"] = toStorage(milestone.status).toStdString();
    body["targetDate"] = cloud_wire::date(milestone.targetDate);
    body["sortOrder"] = milestone.sortOrder;
}

} // namespace

Json projectCreateBody(const Project& project)
{
    return cloud_wire::createBody(project, addProjectFields);
}

Json projectPatchBody(const Project& project, qint64 version)
{
    // Sends all editable fields, not only those that changed, together with the version the edit
    // is based on.
    return cloud_wire::patchBody(project, version, addProjectFields);
}

Json milestoneCreateBody(const Milestone& milestone)
{
    return cloud_wire::createBody(milestone, addMilestoneFields);
}

Json milestonePatchBody(const Milestone& milestone, qint64 version)
{
    return cloud_wire::patchBody(milestone, version, addMilestoneFields);
}

Project projectFromJson(const Json& resource, const QString& userId)
{
    const JsonFields fields(resource, "project");
    // The owner comes from the caller, not from the resource. Progress is not read from the cloud
    // either: the 0 is stored only when the project is inserted, as an update does not write that
    // column.
    return Project{
        .id = fields.string("id"),
        .userId = userId,
        .name = fields.string("name"),
        .description = fields.optionalString("description"),
        .status = cloud_wire::strictName<ProjectStatus>(fields.string("status"), "status"),
        .progress = 0,
        .startDate = cloud_wire::strictDate(fields, "startDate"),
        .targetDate = cloud_wire::strictDate(fields, "targetDate"),
        .tags = json::stringElements(fields.value("tags")),
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}

Milestone milestoneFromJson(const Json& resource, const QString& userId)
{
    const JsonFields fields(resource, "milestone");
    // A missing sort order becomes 0, which places the milestone among the others of order 0 by
    // creation time. The project id is required here, unlike the description.
    return Milestone{
        .id = fields.string("id"),
        .userId = userId,
        .projectId = fields.string("projectId"),
        .title = fields.string("title"),
        .description = fields.optionalString("description"),
        .status = cloud_wire::strictName<MilestoneStatus>(fields.string("status"), "status"),
        .targetDate = cloud_wire::strictDate(fields, "targetDate"),
        .sortOrder = fields.optionalSmallInteger("sortOrder").value_or(0),
        .createdAt = fields.instant("createdAt"),
        .updatedAt = fields.instant("updatedAt"),
    };
}
