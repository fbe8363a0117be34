/*
 * Puts the project's name in quotes into the deletion text, which also tells that linked tasks are
 * kept.
 */
#include "features/projects/presentation/project_deletion_question.h"

#include <QString>

Confirmation projectDeletionQuestion(const Project& project)
{
    return Confirmation::deletion(QStringLiteral("删除项目？"), QStringLiteral("“") + project.name +
                                                                   QStringLiteral("”将从本地工作台中删除。关联任务会保留。"));
}
