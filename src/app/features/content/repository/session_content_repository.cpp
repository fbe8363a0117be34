#include "features/content/repository/session_content_repository.h"

#include "core/database/app_database.h"
#include "features/auth/provider/user_session.h"
#include "features/planning/repository/owned_planning_records.h"

namespace {

// Inside the caller's job: the items whose delete is not pending, each with its visible
// publications.
QList<ContentItem> visibleWithPublications(SqlConnection& sql, QList<ContentItem> items, const QString& userId,
                                           const DriftContentDataSource& contents, const SyncOutbox& outbox)
{
    const QSet<QString> hiddenItems = outbox.hiddenContentIds(sql);
    const QSet<QString> hiddenPublications = outbox.hiddenPublicationIds(sql);
    items.removeIf([&hiddenItems](const ContentItem& item) { return hiddenItems.contains(item.id); });
    for (ContentItem& item : items) {
        item.publications = contents.readForContent(sql, item.id, userId);
        item.publications.removeIf([&hiddenPublications](const PlatformPublication& publication) {
            return hiddenPublications.contains(publication.id);
        });
    }
    return items;
}

} // namespace

SessionContentRepository::SessionContentRepository(UserSession& session, const AppDatabase& database, SyncOutbox outbox)
    : session_(session), database_(database), outbox_(std::move(outbox))
{
}

QCoro::Task<QList<ContentItem>> SessionContentRepository::getAll()
{
    const QString userId = session_.requireCurrentUser().id;
    auto job = [contents = contents_, outbox = outbox_, userId](SqlConnection& sql) {
        return visibleWithPublications(sql, contents.readForUser(sql, userId), userId, contents, outbox);
    };
    co_return co_await database_.read(std::move(job));
}

QCoro::Task<QList<ContentItem>> SessionContentRepository::getForProject(QString projectId)
{
    const QString userId = session_.requireCurrentUser().id;
    auto job = [contents = contents_, outbox = outbox_, userId, projectId](SqlConnection& sql) {
        owned_planning_records::requireProject(sql, projectId, userId);
        return visibleWithPublications(sql, contents.readForProject(sql, projectId, userId), userId, contents,
                                       outbox);
    };
    co_return co_await database_.read(std::move(job));
}

QCoro::Task<std::optional<ContentItem>> SessionContentRepository::getById(QString id)
{
    const QString userId = session_.requireCurrentUser().id;
    auto job = [contents = contents_, outbox = outbox_, userId, id](SqlConnection& sql) -> std::optional<ContentItem> {
        std::optional<ContentItem> item = contents.readByIdForUser(sql, id, userId);
        if (!item) {
            return std::nullopt;
        }
        QList<ContentItem> visible = visibleWithPublications(sql, {*item}, userId, contents, outbox);
        return visible.isEmpty() ? std::nullopt : std::optional(visible.constFirst());
    };
    co_return co_await database_.read(std::move(job));
}
