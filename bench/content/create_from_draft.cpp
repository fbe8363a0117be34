// Creating content from a draft as an import does: `createFromDraft` of the content repository,
// one database job that looks up the request id and writes the item, two publications, the origin
// record and the item's outbox entry. A cloud user with remote sync on, so the entry is recorded.
// Wall time of each call on the UI thread, 500 calls with new request ids; then each of those
// request ids again, which gives the first item back and must write nothing.
#include "core/database/sql_connection.h"
#include "database/database_bench.h"
#include "features/content/repository/session_content_repository.h"
#include "support/statistics.h"
#include "sync/signed_in_bench.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

constexpr int calls = 500;

// A normalised draft of a pasted manuscript.
ContentDraft draftNumber(int number)
{
    return ContentDraft{
        .title = QStringLiteral("Kyoto at dawn, episode %1").arg(number),
        .subtitle = QStringLiteral("Part 1"),
        .summary = QStringLiteral("Why we get up at five to see the temples empty"),
        .contentType = ContentType::shortVideo,
        .initialStage = ContentStage::idea,
        .hook = QStringLiteral("Guess where we are"),
        .script = QStringLiteral("We wake up before the city does. ").repeated(40),
        .visualPlan = QStringLiteral("Handheld, natural light"),
        .coverTitle = QStringLiteral("Dawn"),
        .coverSubtitle = QStringLiteral("Kyoto"),
        .topics = {QStringLiteral("travel"), QStringLiteral("旅行")},
        .targetPlatforms = {ContentPlatform::douyin, ContentPlatform::bilibili},
        .projectId = std::nullopt,
        .plannedRecordDate = QDate(2025, 3, 9),
        .notes = QStringLiteral("Bring a jacket"),
        .origin = ContentDraftOrigin{.sourceType = ContentSourceType::paste,
                                     .sourceName = QStringLiteral("粘贴导入"),
                                     .sourceAgent = std::nullopt,
                                     .originalUrl = std::nullopt,
                                     .rawSourceText = QStringLiteral("标题：Kyoto at dawn\n").repeated(20),
                                     .sourceRequestId = QStringLiteral("paste-%1").arg(number),
                                     .createdAt = instant::now()},
    };
}

QCoro::Task<QString> rowCounts(const AppDatabase& database)
{
    auto count = [](SqlConnection& sql) {
        return sql
            .selectRows("SELECT (SELECT count(*) FROM content_items) || ',' || (SELECT count(*) FROM "
                        "platform_publications) || ',' || (SELECT count(*) FROM content_sources) || ',' || "
                        "(SELECT count(*) FROM sync_records) AS counts")
            .front()
            .get<QString>(u"counts");
    };
    co_return co_await database.read(std::move(count));
}

// Each call's wall time in milliseconds. With `ids` empty, the ids of the items made are added to
// it; otherwise every call must give back the item `ids` holds at its position.
QCoro::Task<std::vector<double>> timedCalls(ContentRepository& contents, QStringList& ids)
{
    std::vector<double> milliseconds;
    const bool repeat = !ids.isEmpty();
    for (int number = 0; number < calls; ++number) {
        const ContentDraft draft = draftNumber(number);
        QElapsedTimer timer;
        timer.start();
        const ContentIngestionResult result =
            co_await contents.createFromDraft(draft, QStringLiteral("fingerprint-%1").arg(number));
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!repeat) {
            ids << result.content.id;
        } else if (result.content.id != ids[number]) {
            throw std::runtime_error("a repeated request made another item");
        }
    }
    co_return milliseconds;
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    SignedInBench bench(folder.location(QStringLiteral("create_from_draft.sqlite")));
    co_await bench.signIn();
    SessionContentRepository contents(bench.collaborators());

    QStringList ids;
    const std::vector<double> created = co_await timedCalls(contents, ids);
    const QString countsAfterCreates = co_await rowCounts(bench.database);
    const std::vector<double> repeated = co_await timedCalls(contents, ids);
    const QString countsAfterRepeats = co_await rowCounts(bench.database);
    if (countsAfterRepeats != countsAfterCreates) {
        throw std::runtime_error("a repeated request wrote rows");
    }
    co_await bench.sync->syncNow();

    QTextStream out(stdout);
    out << "### Content repository: createFromDraft, " << calls << " calls with new request ids, then the same "
        << calls << " again\n\n"
        << "| call | median (ms) | 99th percentile (ms) |\n|---|---|---|\n"
        << "| new request id (item, 2 publications, origin record, outbox entry) | "
        << bench::figure(bench::median(created), 2) << " | " << bench::figure(bench::percentile(created, 0.99), 2)
        << " |\n"
        << "| repeated request id (first item back) | " << bench::figure(bench::median(repeated), 2) << " | "
        << bench::figure(bench::percentile(repeated, 0.99), 2) << " |\n\n"
        << "Rows of items, publications, origin records and outbox entries after the creates: "
        << countsAfterCreates << "; after the repeats: " << countsAfterRepeats << ".\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
