/*
 * Checks what ContentCard::of derives from a content item and an optional sync status: the two
 * date texts, the sync badge and the stages offered in the move menu. A test builds an item with
 * itemIn, turns it into a card and compares plain values. The date cases run from a table, the
 * menu and badge cases call the card directly.
 */
#include "features/content/presentation/content_card.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

ContentItem itemIn(ContentStage stage)
{
    ContentItem item;
    item.id = QStringLiteral("c1");
    item.title = QStringLiteral("Hook");
    item.stage = stage;
    return item;
}

// The targets arrive as maps in variants, the form QML reads. A target without a "label" key gives
// an empty string, so it shows up as a failed comparison.
QStringList labelsOf(const QVariantList& targets)
{
    QStringList labels;
    for (const QVariant& target : targets) {
        labels << target.toMap().value(QStringLiteral("label")).toString();
    }
    return labels;
}

} // namespace

// What a content card shows: its date chips in every time zone, its badge and its menu's stages.
class ContentCardTest : public QObject {
    Q_OBJECT

private slots:
    void dateChips_data()
    {
        QTest::addColumn<std::optional<QDate>>("planned");
        QTest::addColumn<std::optional<Instant>>("published");
        QTest::addColumn<QString>("plannedText");
        QTest::addColumn<QString>("publishedText");

        // 16:00 UTC is 00:00 on 2 May at UTC+8, so a card that used local time would show 2024.5.2
        // from that zone eastwards.
        const QDateTime lateOnMayFirst(QDate(2024, 5, 1), QTime(16, 0), Qt::UTC);
        QTest::newRow("none") << std::optional<QDate>() << std::optional<Instant>() << QString() << QString();
        QTest::newRow("planned day") << std::optional(QDate(2025, 3, 7)) << std::optional<Instant>()
                                     << QStringLiteral("计划 2025.3.7") << QString();
        // East of UTC this instant is already 2 May; the card keeps its UTC day.
        QTest::newRow("published late in the UTC day")
            << std::optional<QDate>() << std::optional(instant::fromDateTime(lateOnMayFirst)) << QString()
            << QStringLiteral("发布 2024.5.1");
        // The opposite edge: west of UTC this midnight is still 1 May, so a conversion to local
        // time would show 2024.5.1.
        QTest::newRow("published at UTC midnight")
            << std::optional<QDate>() << std::optional(instant::atUtcMidnight(QDate(2024, 5, 2))) << QString()
            << QStringLiteral("发布 2024.5.2");
    }

    void dateChips()
    {
        QFETCH(std::optional<QDate>, planned);
        QFETCH(std::optional<Instant>, published);
        // The stage is published in every row, even without a publish time, so the texts can
        // differ only through the two dates.
        ContentItem item = itemIn(ContentStage::published);
        item.plannedPublishAt = planned;
        item.publishedAt = published;
        const ContentCard card = ContentCard::of(item, std::nullopt);
        QTEST(card.plannedText, "plannedText");
        QTEST(card.publishedText, "publishedText");
    }

    void theMenuNeverOffersTheCurrentStage()
    {
        const ContentCard recorded = ContentCard::of(itemIn(ContentStage::recorded), std::nullopt);
        // The comparison includes the order, so it fixes the sequence of the menu as well as the
        // absence of the current stage.
        QCOMPARE(labelsOf(recorded.moveTargets),
                 (QStringList{"Idea", "待录制", "剪辑中", "待发布", "已发布", "放弃"}));
        const ContentCard idea = ContentCard::of(itemIn(ContentStage::idea), std::nullopt);
        QVERIFY(!labelsOf(idea.moveTargets).contains(labelOf(ContentStage::idea)));
        // The count keeps the check above from passing on an empty menu.
        QCOMPARE(idea.moveTargets.size(), 6);
    }

    void theBadgeShowsOnlyWithASyncRecord()
    {
        QVERIFY(ContentCard::of(itemIn(ContentStage::idea), std::nullopt).syncBadge.isEmpty());
        QCOMPARE(ContentCard::of(itemIn(ContentStage::idea), SyncStatus::pending).syncBadge,
                 syncStatusLabel(SyncStatus::pending));
        // If the label were empty, the comparison above would also pass for a card without a
        // badge.
        QVERIFY(!syncStatusLabel(SyncStatus::pending).isEmpty());
    }
};

CORVADI_TEST(ContentCardTest)
#include "content_card_test.moc"
