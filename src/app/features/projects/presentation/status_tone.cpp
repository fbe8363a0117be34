/*
 * Maps project and milestone statuses to tones, with separate rules for a project's card and its
 * header. The switches have no default, so a compiler can warn when a new status is not listed.
 */
#include "features/projects/presentation/status_tone.h"

StatusTone cardToneOf(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::planned:
        return StatusTone::Data;
    case ProjectStatus::active:
    case ProjectStatus::completed:
        return StatusTone::Brand;
    // Leaves the switch for the Faint return below, which also serves any value outside the
    // enumerators.
    case ProjectStatus::archived:
        break;
    }
    return StatusTone::Faint;
}

StatusTone headerToneOf(ProjectStatus status)
{
    return status == ProjectStatus::active ? StatusTone::Brand : StatusTone::Quiet;
}

StatusTone toneOf(MilestoneStatus status)
{
    switch (status) {
    case MilestoneStatus::notStarted:
        break;
    case MilestoneStatus::inProgress:
        return StatusTone::Data;
    case MilestoneStatus::completed:
        return StatusTone::Brand;
    }
    return StatusTone::Quiet;
}
