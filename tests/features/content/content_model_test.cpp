/*
 * Pins the fixed vocabulary of the content model: the stored strings and labels of its
 * enumerations, the value an unknown string falls back to, and the platforms an item shows. The
 * enumeration checks flatten the name tables into text lines and compare whole lists, so an added,
 * missing or moved value fails them. The display check is driven by data rows, each building an
 * item from a primary platform and its publications.
 */
#include "features/content/model/content_item.h"
#include "features/content/model/content_production_task.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

using Platforms = QList<ContentPlatform>;

// Every value of the enumeration as "storage=label", in declaration order.
template <typename Enum, std::size_t size>
QStringList table(const std::array<std::pair<Enum, const char*>, size>& names)
{
    QStringList lines;
    for (const auto& [value, name] : names) {
        // The stored half comes from the table, the label from labelOf, so one line ties both to
        // the same value.
        lines << QLatin1String(name) + u'=' + labelOf(value);
    }
    return lines;
}

ContentItem itemOn(ContentPlatform primary, const Platforms& published)
{
    ContentItem item;
    item.platform = primary;
    for (const ContentPlatform platform : published) {
        // Only the platform is set; the other fields keep their defaults.
        item.publications << PlatformPublication{.platform = platform};
    }
    return item;
}

} // namespace

// The data rows below carry these types through QTest columns, which store them as metatypes. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ContentPlatform)
Q_DECLARE_METATYPE(Platforms)

class ContentModelTest : public QObject {
    Q_OBJECT

private slots:
    void enumerationsHaveTheirStorageStringsAndLabels()
    {
        QCOMPARE(table(StorageNames<ContentType>::names),
                 (QStringList{"short_video=短视频", "long_video=长视频", "image_text=图文"}));
        // The part before the equals sign is what rows contain. Changing it would make existing
        // rows read as the fallback, while a label can change without touching stored data.
        QCOMPARE(table(StorageNames<ContentStage>::names),
                 (QStringList{"idea=Idea", "awaiting_recording=待录制", "recorded=已录制", "editing=剪辑中",
                              "awaiting_publish=待发布", "published=已发布", "abandoned=放弃"}));
        QCOMPARE(table(StorageNames<ContentPlatform>::names),
                 (QStringList{"douyin=抖音", "xiaohongshu=小红书", "wechat_channels=视频号", "bilibili=Bilibili"}));
        QCOMPARE(table(StorageNames<PublicationStatus>::names),
                 (QStringList{"planned=计划中", "published=已发布", "cancelled=已取消"}));
        QStringList titles;
        for (const ContentProductionTask step : allContentProductionTasks) {
            titles << taskTitleOf(step);
        }
        // Follows the order of allContentProductionTasks, so moving a step fails here as well.
        QCOMPARE(titles, (QStringList{"完成口播稿", "录制", "剪辑", "发布"}));
    }

    void unknownStoredStringsReadAsTheFallback()
    {
        // Letter case counts.
        QCOMPARE(fromStorage<ContentStage>(QStringLiteral("Published")), ContentStage::idea);
        // A null string takes the same path as an unknown one.
        QCOMPARE(fromStorage<ContentStage>(QString()), ContentStage::idea);
        // A known string, to show that the fallback is not simply returned for everything.
        QCOMPARE(fromStorage<ContentStage>(QStringLiteral("awaiting_publish")), ContentStage::awaitingPublish);
        // As with the stage, the fallback of each enumeration is the first value of its name
        // table.
        QCOMPARE(fromStorage<ContentPlatform>(QStringLiteral("youtube")), ContentPlatform::douyin);
        QCOMPARE(fromStorage<PublicationStatus>(QStringLiteral("live")), PublicationStatus::planned);
        QCOMPARE(fromStorage<ContentType>(QStringLiteral("reel")), ContentType::shortVideo);
    }

    void displayPlatformsFollowTheCanonicalOrder_data()
    {
        // Qt Test calls this slot before the test of the same name and runs that test once per
        // row. Column names and types must match the QFETCH lines.
        QTest::addColumn<ContentPlatform>("primary");
        QTest::addColumn<Platforms>("published");
        QTest::addColumn<Platforms>("shown");
        QTest::newRow("reordered") << ContentPlatform::douyin
                                   << Platforms{ContentPlatform::bilibili, ContentPlatform::douyin}
                                   << Platforms{ContentPlatform::douyin, ContentPlatform::bilibili};
        QTest::newRow("no publications: the primary platform") << ContentPlatform::xiaohongshu << Platforms{}
                                                               << Platforms{ContentPlatform::xiaohongshu};
        // Two publications on one platform show it once. The primary, douyin, is not added,
        // because it counts only when there are no publications.
        QTest::newRow("a platform twice") << ContentPlatform::douyin
                                          << Platforms{ContentPlatform::wechatChannels, ContentPlatform::wechatChannels}
                                          << Platforms{ContentPlatform::wechatChannels};
    }

    void displayPlatformsFollowTheCanonicalOrder()
    {
        QFETCH(ContentPlatform, primary);
        QFETCH(Platforms, published);
        QFETCH(Platforms, shown);
        QCOMPARE(itemOn(primary, published).displayPlatforms(), shown);
    }
};

CORVADI_TEST(ContentModelTest)
#include "content_model_test.moc"
