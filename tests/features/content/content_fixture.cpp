/*
 * Creates content items through the repository under test, fakes their push with a direct update
 * of the sync records, and reads the resulting tables back as text lines. The row readers share
 * one platform ranking, so expected lists can be written in a fixed order. The free functions work
 * on items already read: they turn an item or a platform into repository input, or reduce
 * publications to their platforms.
 */
#include "content_fixture.h"

#include "core/database/sql_connection.h"
#include "support/coroutine_runner.h"

namespace {

// Ranks the stored strings: douyin 1, xiaohongshu 2, wechat_channels 3 and the rest, bilibili
// included, 4. Plain text order would put bilibili first. The column is unqualified, so a query
// using this may have only one table with a platform column.
const char* const platformOrder = "CASE platform WHEN 'douyin' THEN 1 WHEN 'xiaohongshu' THEN 2 "
                                  "WHEN 'wechat_channels' THEN 3 ELSE 4 END";

} // namespace

ContentItem ContentFixture::newItem(ContentCreateInput input)
{
    nextMoment();
    return await(contents.create(std::move(input)));
}

ContentItem ContentFixture::newItem(const QString& title)
{
    return newItem(ContentCreateInput{.title = title});
}

ContentItem ContentFixture::newPushedItem()
{
    // The primary platform is left out of the platforms list, so the item's place on douyin rests
    // on the repository adding the primary itself.
    const ContentItem item = newItem({.title = QStringLiteral("Kyoto"),
                                      .platform = ContentPlatform::douyin,
                                      .platforms = {ContentPlatform::bilibili}});
    // The returned item was read before this update.
    markPushed(item.id);
    return item;
}

void ContentFixture::markPushed(const QString& contentId)
{
    // Matches the item's own record only. Publications have records under their own ids, and those
    // keep their state.
    execute(QStringLiteral("UPDATE sync_records SET sync_status = 'synced', pending_operation = NULL, "
                           "server_version = 1 WHERE resource_id = '%1'")
                .arg(contentId));
}

QStringList ContentFixture::publicationRows(const QString& contentId)
{
    // One arg call fills both markers, so a percent sign in the id is not taken for a marker.
    const QString query = QStringLiteral("SELECT platform, publish_status, planned_publish_time, actual_publish_time, "
                                         "original_url, platform_post_id FROM platform_publications "
                                         "WHERE content_id = '%1' ORDER BY %2")
                              .arg(contentId, QLatin1String(platformOrder));
    return rows(query.toStdString());
}

QStringList ContentFixture::publicationOutbox(const QString& contentId)
{
    // The inner join drops the records of publications whose rows are gone, so a pending delete of
    // a removed row does not show here.
    const QString query = QStringLiteral("SELECT p.platform, r.pending_operation, r.sync_status FROM sync_records r "
                                         "JOIN platform_publications p ON p.id = r.resource_id "
                                         "WHERE p.content_id = '%1' ORDER BY %2")
                              .arg(contentId, QLatin1String(platformOrder));
    return rows(query.toStdString());
}

QString ContentFixture::tableCounts()
{
    // One item with two publications, no source and three sync records reads "1,2,0,3".
    return rows("SELECT (SELECT count(*) FROM content_items) || ',' || (SELECT count(*) FROM platform_publications) "
                "|| ',' || (SELECT count(*) FROM content_sources) || ',' || (SELECT count(*) FROM sync_records)")
        .value(0);
}

ContentAssetInput assetOf(const ContentItem& item)
{
    // The item's id, primary platform and publish time are not carried over.
    ContentAssetInput input{
        .title = item.title,
        .subtitle = item.subtitle,
        .description = item.description,
        .contentType = item.contentType,
        .stage = item.stage,
        .projectId = item.projectId,
        .hook = item.hook,
        .script = item.script,
        .visualPlan = item.visualPlan,
        .coverTitle = item.coverTitle,
        .coverSubtitle = item.coverSubtitle,
        .topics = item.topics,
        .plannedRecordDate = item.plannedRecordDate,
        .notes = item.notes,
        .publications = {},
    };
    for (const PlatformPublication& publication : item.publications) {
        // Positional values, in the field order that publicationInput spells out by name.
        input.publications << PlatformPublicationInput{publication.platform,        publication.publicationStatus,
                                                       publication.plannedPublishTime, publication.actualPublishTime,
                                                       publication.originalUrl,     publication.platformPostId};
    }
    return input;
}

PlatformPublicationInput publicationInput(ContentPlatform platform, PublicationStatus status,
                                          std::optional<Instant> actualPublishTime)
{
    return PlatformPublicationInput{.platform = platform,
                                    .status = status,
                                    .plannedPublishTime = std::nullopt,
                                    .actualPublishTime = actualPublishTime,
                                    .originalUrl = std::nullopt,
                                    .platformPostId = std::nullopt};
}

QList<ContentPlatform> platformsOf(const QList<PlatformPublication>& publications)
{
    // Keeps the given order and repeats, so a test sees a wrong order or a double platform.
    QList<ContentPlatform> platforms;
    for (const PlatformPublication& publication : publications) {
        platforms << publication.platform;
    }
    return platforms;
}
