#pragma once

#include "core/view_model/confirmation.h"
#include "features/projects/model/milestone.h"

// What the project page asks before it deletes one of its milestones or tasks.
Confirmation milestoneDeletionQuestion(const Milestone& milestone);
Confirmation projectTaskDeletionQuestion();
