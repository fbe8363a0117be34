#pragma once

#include "core/widgets/status_tone.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"

// A project's status on its card: planned in data, active and completed in brand, archived faint.
StatusTone cardToneOf(ProjectStatus status);
// A project's status on its own page: active in brand, the others quiet.
StatusTone headerToneOf(ProjectStatus status);
// A milestone's status: not started quiet, in progress in data, completed in brand.
StatusTone toneOf(MilestoneStatus status);
