/*
 * Builds the deletion confirmation, with the task's title placed unchanged between Chinese
 * quotation marks.
 */
#include "features/tasks/presentation/task_deletion_question.h"

Confirmation taskDeletionQuestion(const QString& taskTitle)
{
    return Confirmation::deletion(QStringLiteral("删除任务？"),
                                  QStringLiteral("“") + taskTitle + QStringLiteral("”将从本地工作台中删除。"));
}
