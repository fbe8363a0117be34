/*
 * Names the task for each production step; a new step needs a case here as well as its entry in
 * allContentProductionTasks.
 */
#include "features/content/model/content_production_task.h"

QString taskTitleOf(ContentProductionTask step)
{
    switch (step) {
    case ContentProductionTask::writeScript:
        return QStringLiteral("完成口播稿");
    case ContentProductionTask::record:
        return QStringLiteral("录制");
    case ContentProductionTask::edit:
        return QStringLiteral("剪辑");
    case ContentProductionTask::publish:
        return QStringLiteral("发布");
    }
    Q_UNREACHABLE();
    return {};
}
