/*
 * Builds the filter row from the view model's current state. The chips are a snapshot, so a
 * changed filter or item list needs a new call.
 */
#include "features/content/presentation/stage_filter_chip.h"

#include "core/utils/storage_names.h"
#include "features/content/provider/content_view_model.h"

QList<StageFilterChip> StageFilterChip::allOf(const ContentViewModel& contents)
{
    const std::optional<ContentStage>& filter = contents.stageFilter();
    QList<StageFilterChip> chips{{QStringLiteral("all"), allStages,
                                  QStringLiteral("全部 ") + QString::number(contents.items().size()), !filter}};
    for (const ContentStage stage : allContentStages) {
        // An empty filter equals no stage, so in that case only the first chip is selected.
        chips << StageFilterChip{toStorage(stage), int(stage),
                                 labelOf(stage) + u' ' + QString::number(contents.count(stage)), filter == stage};
    }
    return chips;
}
