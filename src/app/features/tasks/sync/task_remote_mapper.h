#pragma once

#include "core/utils/json.h"
#include "features/tasks/model/task_item.h"

#include <QString>

// The wire form of tasks in the cloud API.
//
// The body builders give every key of their list, in that order, with null for an absent value:
// the date as year-month-day, the completion instant as UTC text ending in "Z", the priority by
// name, and the links only when they are UUIDv7 ids (null otherwise). A patch body begins with the
// server version the change is based on. Builders never fail.
//
// The mapper reads a resource object of the API (a write answer or a change-feed item) into a
// task owned by `userId`. It is strict: a missing required key, a value of another type, an
// unparseable instant or date, or a priority name that is not one of the task's fails with
// JsonShapeError naming the key, and the caller applies nothing.

Json taskCreateBody(const TaskItem& task);
Json taskPatchBody(const TaskItem& task, qint64 version);

// Links are kept as received. A missing or null priority is medium; a missing date is
// 1970-01-01; only the literal true completes the task.
TaskItem taskFromJson(const Json& resource, const QString& userId);
