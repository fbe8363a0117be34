#pragma once

#include "core/utils/json.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"

#include <QString>

// The wire forms of projects and milestones in the cloud API.
//
// The body builders give every key of their list, in that order, with null for an absent value:
// dates as year-month-day, statuses by name. A patch body begins with the server version the
// change is based on. A project body carries no progress (it is derived locally) and a milestone
// body no project (the create path names it; a milestone never moves). Builders never fail.
//
// The mappers read a resource object of the API (a write answer or a change-feed item) into a
// record owned by `userId`. They are strict: a missing required key, a value of another type, an
// unparseable instant or date, or a status name that is not one of the record's fails with
// JsonShapeError naming the key, and the caller applies nothing.

Json projectCreateBody(const Project& project);
Json projectPatchBody(const Project& project, qint64 version);
Json milestoneCreateBody(const Milestone& milestone);
Json milestonePatchBody(const Milestone& milestone, qint64 version);

// The progress is 0 until the local progress service computes it.
Project projectFromJson(const Json& resource, const QString& userId);
// A missing or null sort order is 0.
Milestone milestoneFromJson(const Json& resource, const QString& userId);
