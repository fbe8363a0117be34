// The confirm of a conversion whose session has 20 revisions: the draft prepared (normalised,
// validated, fingerprinted) as the conversion service does, then `ConversionRepository::confirm`,
// one database job that makes the content item with its publications and origin record, converts
// the inbox item and completes the session, with their outbox entries. A cloud user with remote
// sync on, so every entry is recorded. Wall time of each confirm on the UI thread, over 50
// conversions; each is made beforehand (item, session, 19 more revisions) and not timed.
#include "core/database/sql_connection.h"
#include "database/database_bench.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/repository/session_content_repository.h"
#include "features/inbox/conversion/repository/session_conversion_repository.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/projects/repository/session_project_repository.h"
#include "support/statistics.h"
#include "sync/signed_in_bench.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

constexpr int conversions = 50;
constexpr int revisionsPerSession = 20;

// Only the title and the origin's creation time differ between drafts, so each one costs about the
// same to prepare and store. The repeated texts give it a realistic bulk: the script is 13
// characters 60 times, 780 in all. The two target platforms account for the two publications named
// in the printed table.
ContentDraft draftNumber(int number)
{
    return ContentDraft{
        .title = QStringLiteral("夜市, take %1").arg(number),
        .subtitle = QStringLiteral("第一集"),
        .summary = QStringLiteral("Why the night market opens at four"),
        .contentType = ContentType::shortVideo,
        .initialStage = ContentStage::idea,
        .hook = QStringLiteral("你吃过凌晨的夜市吗"),
        .script = QStringLiteral("开场。我们在凌晨四点出发。").repeated(60),
        .visualPlan = QStringLiteral("Handheld, natural light"),
        .coverTitle = QStringLiteral("夜市"),
        .coverSubtitle = QStringLiteral("第一集"),
        .topics = {QStringLiteral("夜市"), QStringLiteral("城市")},
        .targetPlatforms = {ContentPlatform::douyin, ContentPlatform::bilibili},
        .projectId = std::nullopt,
        .plannedRecordDate = QDate(2025, 3, 9),
        .notes = QStringLiteral("Bring a jacket"),
        .origin = ContentDraftOrigin{.sourceType = ContentSourceType::ostrelAi,
                                     .sourceName = QStringLiteral("Qwen / qwen-plus"),
                                     .sourceAgent = std::nullopt,
                                     .originalUrl = std::nullopt,
                                     .rawSourceText = QStringLiteral("标题：夜市\n摘要：凌晨四点\n").repeated(10),
                                     .sourceRequestId = std::nullopt,
                                     .createdAt = instant::now()},
    };
}

QCoro::Task<QString> newInboxItem(const AppDatabase& database, int number)
{
    const Instant now = instant::now();
    // The number is padded to twelve digits to fill the last group of the id: item 7 ends in
    // 000000000007. The owner is the user the bench signs in, the same one the repositories work
    // for.
    InboxItem item{.id = QStringLiteral("0195e4c2-1b0a-7000-8000-%1").arg(number, 12, 10, QChar(u'0')),
                   .userId = SignedInBench::userId,
                   .title = QStringLiteral("夜市 %1").arg(number),
                   .summary = QStringLiteral("凌晨四点的夜市"),
                   .tags = {QStringLiteral("城市")},
                   .status = InboxStatus::processing,
                   .createdAt = now,
                   .updatedAt = now};
    // The job takes its own copy of the item, so moving the lambda away leaves this one intact for
    // the id returned below.
    auto insert = [item](SqlConnection& sql) { DriftInboxLocalDataSource().insert(sql, item); };
    co_await database.write(std::move(insert));
    co_return item.id;
}

// A session of a new item with `revisionsPerSession` revisions.
QCoro::Task<QString> newConversion(const AppDatabase& database, ConversionRepository& repository, int number)
{
    const QString itemId = co_await newInboxItem(database, number);
    // Creating the session stores draft 0 as its first revision, so the loop starts at 1 and adds
    // 19 to reach 20. The session returned here is from before those additions, and only its id is
    // used afterwards.
    const ConversionSession session = co_await repository.create(itemId, draftNumber(0));
    for (int revision = 1; revision < revisionsPerSession; ++revision) {
        co_await repository.addRevision(session.id, draftNumber(revision), QStringLiteral("更短一点"),
                                        DraftRevisionSource::ai);
    }
    co_return session.id;
}

// Gives the four counts as one text, such as "50,50,50,1000", in the order content items,
// converted inbox items, completed sessions, draft revisions. The outer SELECT has no FROM and so
// yields exactly one row, which is why front() needs no check. The counts cover whole tables,
// which works because the file is new for this run.
QCoro::Task<QString> rowCounts(const AppDatabase& database)
{
    auto count = [](SqlConnection& sql) {
        return sql
            .selectRows("SELECT (SELECT count(*) FROM content_items) || ',' || (SELECT count(*) FROM "
                        "inbox_items WHERE status = 'converted') || ',' || (SELECT count(*) FROM "
                        "conversion_sessions WHERE status = 'completed') || ',' || (SELECT count(*) FROM "
                        "draft_revisions) AS counts")
            .front()
            .get<QString>(u"counts");
    };
    co_return co_await database.read(std::move(count));
}

QCoro::Task<> measure()
{
    // Declared before the bench so that it is destroyed after it: the database is gone before the
    // folder and its files are removed.
    const bench::ScratchFolder folder;
    SignedInBench bench(folder.location(QStringLiteral("conversion_confirm.sqlite")));
    co_await bench.signIn();
    SessionContentRepository contents(bench.collaborators());
    SessionProjectRepository projects(bench.collaborators());
    SessionConversionRepository repository(bench.collaborators());
    ContentIngestionService ingestion(bench.session, projects, contents);

    std::vector<double> confirms;
    std::vector<double> transactions;
    for (int number = 0; number < conversions; ++number) {
        const QString sessionId = co_await newConversion(bench.database, repository, number);
        // Read back outside the timing, since the session must include the revisions added after
        // its creation. If it can't be found, value() throws and the benchmark fails.
        const std::optional<ConversionSession> session = co_await repository.getById(sessionId);
        // This clock spans preparation and confirm, while the one started after prepareDraft
        // covers the confirm alone. The difference between the two figures of one round is
        // therefore the cost of preparing the draft.
        QElapsedTimer timer;
        timer.start();
        PreparedContentDraft draft = co_await ingestion.prepareDraft(session.value().currentRevision().draft);
        QElapsedTimer transaction;
        transaction.start();
        // The prepared draft is moved in and not used again; each round prepares its own.
        co_await repository.confirm(sessionId, std::move(draft));
        transactions.push_back(bench::millisecondsSince(transaction));
        confirms.push_back(bench::millisecondsSince(timer));
    }
    const QString counts = co_await rowCounts(bench.database);
    // The first arg replaces all three %1 and the second %2, so 50 conversions of 20 revisions
    // expect "50,50,50,1000". The order must follow the one in rowCounts.
    const QString expected = QStringLiteral("%1,%1,%1,%2").arg(conversions).arg(conversions * revisionsPerSession);
    // A mismatch throws before anything is printed, so figures appear only for confirms that left
    // the expected rows; runOnEventLoop then reports the message and returns 1.
    if (counts != expected) {
        throw std::runtime_error("the confirms did not leave one item, one converted entry and one completed session each");
    }
    // Awaited after the last timed confirm, so its own duration is in neither list. If it throws,
    // no figures are printed.
    co_await bench.sync->syncNow();

    // With 50 samples, one per cent is half a sample, so the 99th percentile lies at or next to
    // the slowest confirm and a single slow one can move it. The median is the steadier figure.
    QTextStream out(stdout);
    out << "### Conversion confirm, sessions of " << revisionsPerSession << " revisions, " << conversions
        << " confirms\n\n"
        << "| measure | median (ms) | 99th percentile (ms) |\n|---|---|---|\n"
        << "| the confirm's transaction (content item, 2 publications, origin record, inbox item, session, "
           "3 outbox entries) | "
        << bench::figure(bench::median(transactions), 2) << " | "
        << bench::figure(bench::percentile(transactions, 0.99), 2) << " |\n"
        << "| the draft's preparation and the transaction | " << bench::figure(bench::median(confirms), 2) << " | "
        << bench::figure(bench::percentile(confirms, 0.99), 2) << " |\n\n"
        << "Content items, converted entries, completed sessions and revisions afterwards: " << counts << ".\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
