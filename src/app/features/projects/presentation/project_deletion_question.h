#pragma once

#include "core/view_model/confirmation.h"
#include "features/projects/model/project.h"

// The question the projects page asks before it deletes a project.
Confirmation projectDeletionQuestion(const Project& project);
