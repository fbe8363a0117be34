// One user with 5,000 content items, each with three publications and an origin record: the
// content repository's `getAll` (items minus those waiting for their cloud delete, each with its
// visible publications) against a plain SQLiteCpp read of the same item and publication rows in a
// job of its own. The pairs alternate over several rounds on one file; the goal is `getAll` within
// 2 times the plain read. Remote sync is on, so the outbox is asked for hidden ids as always; a few
// items and publications wait for their delete.
#include "core/database/sql_connection.h"
#include "core/id/uuid_v7.h"
#include "database/database_bench.h"
#include "features/content/repository/session_content_repository.h"
#include "support/alternating_rounds.h"
#include "support/statistics.h"
#include "sync/signed_in_bench.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <array>
#include <stdexcept>

namespace {

// Every item adds four rows to the plain read, itself and three publications, so that read must
// count 5,000 * (1 + 3) = 20,000 rows.
constexpr int itemCount = 5000;
// Items 0 to 49 get a pending delete in `insertRows`. Their rows stay in the tables, so the plain
// read still counts them, while `getAll` must return 5,000 - 50 = 4,950 items.
constexpr int hiddenItems = 50;
constexpr int rounds = 15;
// One publication is written for each platform listed here, and both row checks use the array's
// size, so adding a platform changes the data and the expected counts together.
constexpr std::array platforms{ContentPlatform::douyin, ContentPlatform::xiaohongshu, ContentPlatform::bilibili};

// Rows are written under this id and the plain read filters on it. It has to be the user the bench
// signs in, or `getAll` would not find the items that `timedGetAll` expects.
const QString userId = SignedInBench::userId;

// An instant that many minutes after 1 January 2025, 08:00 UTC: `at(90)` is 09:30 that day,
// `at(4999)` is 4 January, 19:19. Fixed dates keep the rows' times the same from run to run.
Instant at(int minutes)
{
    return instant::fromDateTime(QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(minutes * 60LL));
}

// Item `number` is created and updated at minute `number`, so no two items share an `updatedAt`
// and the plain read's descending order has no ties. The planned dates cycle over 60 days: item 61
// gets the same ones as item 1, with recording on 2 March.
ContentItem itemNumber(int number)
{
    return ContentItem{
        .id = createUuidV7(at(number)),
        .userId = userId,
        .projectId = std::nullopt,
        .title = QStringLiteral("Kyoto at dawn, episode %1").arg(number),
        .subtitle = QStringLiteral("Part %1").arg(number % 7),
        .description = QStringLiteral("Why we get up at five to see the temples empty"),
        .contentType = ContentType::shortVideo,
        .stage = ContentStage::editing,
        .platform = ContentPlatform::douyin,
        .hook = QStringLiteral("Guess where we are"),
        .script = QStringLiteral("We wake up before the city does. ").repeated(12),
        .visualPlan = QStringLiteral("Handheld, natural light"),
        .coverTitle = QStringLiteral("Dawn"),
        .coverSubtitle = QStringLiteral("Kyoto"),
        .topics = {QStringLiteral("travel"), QStringLiteral("旅行"), QStringLiteral("kyoto")},
        .plannedRecordDate = QDate(2025, 3, 1).addDays(number % 60),
        .plannedPublishAt = QDate(2025, 4, 1).addDays(number % 60),
        .publishedAt = std::nullopt,
        .notes = QStringLiteral("Bring a jacket"),
        .publications = {},
        .createdAt = at(number),
        .updatedAt = at(number),
    };
}

// The rows, and the outbox entries that hide some of them.
void insertRows(SqlConnection& sql, const SyncOutbox& outbox)
{
    // Writes straight through the data source inside the caller's job, so filling the tables goes
    // around the repository that is being measured.
    const DriftContentDataSource contents;
    for (int number = 0; number < itemCount; ++number) {
        const ContentItem item = itemNumber(number);
        contents.insert(sql, item);
        for (const ContentPlatform platform : platforms) {
            // Publications carry the id of the item inserted just before. `number + 600` plans
            // them ten hours after the item was created.
            contents.insertPublication(
                sql, PlatformPublication{.id = createUuidV7(item.createdAt),
                                         .userId = userId,
                                         .contentId = item.id,
                                         .platform = platform,
                                         .publicationStatus = PublicationStatus::planned,
                                         .plannedPublishTime = at(number + 600),
                                         .actualPublishTime = std::nullopt,
                                         .originalUrl = QStringLiteral("https://example.com/post/%1").arg(number),
                                         .platformPostId = std::nullopt,
                                         .createdAt = item.createdAt,
                                         .updatedAt = item.updatedAt});
        }
        // Origin records are in the file, but neither the plain read nor the checks count them.
        // Only the request id tells them apart by content; the fingerprint is the same 64
        // characters for all.
        contents.insertSource(sql, ContentSource{.id = createUuidV7(item.createdAt),
                                                 .userId = userId,
                                                 .contentId = item.id,
                                                 .sourceType = ContentSourceType::paste,
                                                 .sourceName = QStringLiteral("粘贴导入"),
                                                 .sourceAgent = std::nullopt,
                                                 .originalUrl = std::nullopt,
                                                 .rawSourceText = QStringLiteral("标题：Kyoto"),
                                                 .sourceRequestId = QStringLiteral("paste-%1").arg(number),
                                                 .draftFingerprint = QString(64, u'a'),
                                                 .createdAt = item.createdAt});
        // Only the outbox entry marks the item as waiting for its delete; nothing is removed from
        // the content tables here.
        if (number < hiddenItems) {
            (void)outbox.markLocalChange(sql, SyncOperation::remove, item.id, SyncResourceType::content);
        }
    }
}

// The baseline. The timer starts before the job is handed over and is read after the result is
// back, so the trip to the database and back counts here just as it does in `timedGetAll`.
QCoro::Task<double> timedPlainRead(const AppDatabase& database)
{
    QElapsedTimer timer;
    timer.start();
    // Both queries run in one job and their row counts are added. `userId` lives at namespace
    // scope, so the lambda needs no capture.
    auto job = [](SqlConnection& sql) {
        return bench::readPlainRows(sql, "SELECT * FROM content_items WHERE user_id = ? ORDER BY updated_at DESC", userId)
               + bench::readPlainRows(sql, "SELECT * FROM platform_publications WHERE user_id = ? ORDER BY created_at ASC",
                                      userId);
    };
    const std::size_t read = co_await database.read(std::move(job));
    // A wrong count would mean that the two sides of the pair no longer cover the same data, so
    // the run ends instead of printing a ratio.
    if (read != std::size_t(itemCount) * (1 + platforms.size())) {
        throw std::runtime_error("the plain read found a different number of rows");
    }
    co_return double(timer.nsecsElapsed()) / 1e6;
}

QCoro::Task<double> timedGetAll(ContentRepository& contents)
{
    QElapsedTimer timer;
    timer.start();
    const QList<ContentItem> items = co_await contents.getAll();
    // Read before the checks, so that they are not part of the measured time.
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    // The size is compared first: on an empty list the condition is already true and `constFirst`
    // is not reached. Publications are checked on the first item only.
    if (items.size() != itemCount - hiddenItems || items.constFirst().publications.size() != qsizetype(platforms.size())) {
        throw std::runtime_error("getAll returned a different number of items or publications");
    }
    co_return milliseconds;
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    SignedInBench bench(folder.location(QStringLiteral("content_get_all.sqlite")));
    co_await bench.signIn();
    const AppDatabase& database = bench.database;
    // The outbox is captured by value, so the job carries its own and does not refer back to this
    // frame.
    auto insert = [outbox = bench.sync->outbox()](SqlConnection& sql) { insertRows(sql, outbox); };
    // All rows go in with one write job, finished before the repository is built and the first
    // round starts.
    co_await database.write(std::move(insert));
    SessionContentRepository contents(bench.collaborators());

    // The first callable gives `baseline`, the second `measured`; swapping them would turn the
    // ratio upside down. Both capture locals of this coroutine, which stay alive until the await
    // ends.
    const bench::PairedTimes times = co_await bench::timePairs(
        rounds, [&database] { return timedPlainRead(database); }, [&contents] { return timedGetAll(contents); });

    QTextStream out(stdout);
    out << "### Content repository: getAll of " << itemCount << " items with three publications each (median of "
        << rounds << " alternating rounds)\n\n"
        << "| read | time (ms) |\n|---|---|\n"
        << "| plain SQLiteCpp read of the same item and publication rows | " << bench::figure(bench::median(times.baseline), 2)
        << " |\n"
        << "| `getAll` (hidden ids left out, publications attached) | " << bench::figure(bench::median(times.measured), 2)
        << " |\n\n"
        << "`getAll` takes " << bench::figure(bench::median(times.ratios), 2)
        << " times the plain read's time, median of the rounds' ratios (goal: at most 2).\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
