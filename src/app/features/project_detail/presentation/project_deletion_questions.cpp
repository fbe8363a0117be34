/*
 * Words the page's deletion questions. The milestone text promises that linked tasks stay in the
 * project, so it must change if deletion ever does otherwise.
 */
#include "features/project_detail/presentation/project_deletion_questions.h"

#include <QString>

Confirmation milestoneDeletionQuestion(const Milestone& milestone)
{
    return Confirmation::deletion(QStringLiteral("删除里程碑？"),
                                  QStringLiteral("“") + milestone.title
                                      + QStringLiteral("”将被删除，关联 Task 会保留在项目中。"));
}

Confirmation projectTaskDeletionQuestion()
{
    return Confirmation::deletion(QStringLiteral("确定删除这个任务吗？"), QStringLiteral("删除后无法恢复。"));
}
