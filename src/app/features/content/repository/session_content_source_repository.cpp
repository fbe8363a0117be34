/*
 * Looks up the origin record of one content item in a single read job, with the user id fixed
 * before the job starts.
 */
#include "features/content/repository/session_content_source_repository.h"

#include "core/database/app_database.h"
#include "features/auth/provider/user_session.h"

QCoro::Task<std::optional<ContentSource>> SessionContentSourceRepository::getForContent(QString contentId)
{
    const QString userId = session_.requireCurrentUser().id;
    auto read = [contents = contents_, contentId, userId](SqlConnection& sql) {
        return contents.readSourceForContent(sql, contentId, userId);
    };
    co_return co_await database_.read(std::move(read));
}
