#pragma once

#include "features/content/model/content_item.h"
#include "features/projects/model/project.h"

#include <QList>

// The choices the task editor offers when a task is edited from a project's page: every project
// and every content item of the user.
struct ProjectTaskEditorOptions {
    QList<Project> projects;
    QList<ContentItem> contents;
};
