/*
 * Opens the milestone editor dialog, giving every opening a fresh model, so edits left over from
 * an earlier one cannot reappear.
 */
#include "features/project_detail/presentation/milestone_editor_host.h"

// The base is initialised before `clock_`, so `clock` is copied there first and moved only
// afterwards.
MilestoneEditorHost::MilestoneEditorHost(std::shared_ptr<Clock> clock, QObject* parent)
    : DialogHost(std::make_unique<MilestoneEditorModel>(clock, std::nullopt), parent), clock_(std::move(clock))
{
}

QCoro::Task<std::optional<MilestoneDraft>> MilestoneEditorHost::edit(std::optional<Milestone> milestone)
{
    return open(std::make_unique<MilestoneEditorModel>(clock_, milestone));
}
