#include "features/projects/sync/project_remote_mapper.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "mapper_round_trip.h"

namespace {

const fuzz::Completion times = fuzz::serverFields({"createdAt", "updatedAt"});
// A milestone body names no project: the create path does.
const fuzz::Completion milestoneFields = fuzz::serverFields({"projectId", "createdAt", "updatedAt"});

} // namespace

// The strict mappers of projects, milestones and tasks, each given every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Json> resource = fuzz::jsonOf(data, size);
    if (!resource) {
        return 0;
    }
    fuzz::requireRoundTrip(*resource, projectFromJson, projectCreateBody, times, "a project reads back as written");
    fuzz::requireRoundTrip(*resource, milestoneFromJson, milestoneCreateBody, milestoneFields,
                           "a milestone reads back as written");
    fuzz::requireRoundTrip(*resource, taskFromJson, taskCreateBody, times, "a task reads back as written");
    return 0;
}
