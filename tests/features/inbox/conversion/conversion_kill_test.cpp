#include "core/database/app_database.h"
#include "core/database/sql_connection.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"

#include <QDebug>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int sessionCount = 20;
constexpr int killsWanted = 8;
constexpr quint32 seed = 20250318;

// Where a kill lands: at the child's first report of a confirm it starts ("confirming") or of one
// that committed ("confirmed", so inside the next), at once or a millisecond later.
struct KillMoment {
    QByteArray report;
    bool late = false;

    static KillMoment drawn(QRandomGenerator& random)
    {
        return {random.bounded(2) == 0 ? QByteArrayLiteral("confirming") : QByteArrayLiteral("confirmed"),
                random.bounded(2) == 1};
    }
};

struct Run {
    int confirmed = 0;  // confirms reported as committed
    bool killed = false;
    bool done = false;
    QString errors;  // what the child printed on stderr
};

// The sessions as the file holds them, in the order the child confirms them.
struct Survey {
    QStringList sessions;  // one line per session: its row, its item's, its content items and outbox entries
    int whole = 0;
    QStringList faults;
};

// The session active and its item in processing (stored as "active"), nothing made, only the session's own
// create waiting in the outbox.
const QString untouched = QStringLiteral("active|-|active|-|-|0|conversion_session create");

// A whole confirm with content item `contentId`: the session completed and the item converted
// (stored as "completed") with it, its two publications, and the outbox entries of all three.
QString whole(const QString& contentId)
{
    return QStringLiteral("completed|%1|completed|%1|%1|2|content create, conversion_session create, inbox_item update")
        .arg(contentId);
}

class ConfirmKillTest {
public:
    Run run(const QStringList& arguments, std::optional<KillMoment> moment = std::nullopt)
    {
        QProcess child;
        Run result;
        const auto kill = [&child] { child.kill(); };
        const auto readReports = [&] {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                result.confirmed += line.startsWith("confirmed ") ? 1 : 0;
                result.done = result.done || line == "done";
                if (moment && line.startsWith(moment->report + ' ')) {
                    if (moment->late) {
                        QTimer::singleShot(1, Qt::PreciseTimer, &child, kill);
                    } else {
                        kill();
                    }
                    moment.reset();  // one kill a run
                }
            }
        };
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, readReports);
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QStringLiteral(CONVERSION_KILL_CHILD), QStringList{"--database", path()} + arguments);
        if (!finished.wait(60'000)) {
            child.kill();
            finished.wait(5'000);
        }
        readReports();
        result.killed = child.exitStatus() == QProcess::CrashExit;
        result.done = result.done && child.exitCode() == 0;
        result.errors = QString::fromUtf8(child.readAllStandardError());
        return result;
    }

    // Faults: a file that fails SQLite's integrity check, a session neither untouched nor whole, a
    // whole one after an untouched one (the child confirms in order), a content item of no session.
    Survey survey() const
    {
        Survey survey;
        const QString integrity = firstValueOnFile(path(), QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QLatin1String("ok")) {
            survey.faults << QStringLiteral("integrity: ") + integrity;
        }
        const std::unique_ptr<AppDatabase> database = folder.open(fileName);
        const QString contents = readNow(*database, [&](SqlConnection& sql) {
            survey.sessions = rowsAsText(sql, sessionQuery);
            return rowsAsText(sql, "SELECT (SELECT count(*) FROM content_items) || ',' || (SELECT count(*) FROM "
                                   "content_sources) || ',' || (SELECT count(*) FROM platform_publications)")
                .value(0);
        });
        for (qsizetype index = 0; index < survey.sessions.size(); ++index) {
            const QString& session = survey.sessions[index];
            if (session == whole(session.section(u'|', 1, 1)) && survey.whole == index) {
                ++survey.whole;
            } else if (session != untouched) {
                survey.faults << QStringLiteral("session %1: %2").arg(index).arg(session);
            }
        }
        if (contents != QStringLiteral("%1,%1,%2").arg(survey.whole).arg(2 * survey.whole)) {
            survey.faults << QStringLiteral("content items, origin records, publications: ") + contents;
        }
        return survey;
    }

    // Every table the confirm writes, and the revisions it must leave alone.
    QString rowCounts() const
    {
        const std::unique_ptr<AppDatabase> database = folder.open(fileName);
        return readNow(*database, [](SqlConnection& sql) {
            QStringList counts;
            for (const char* table : {"content_items", "content_sources", "platform_publications", "inbox_items",
                                      "conversion_sessions", "draft_revisions", "sync_records"}) {
                counts << rowsAsText(sql, std::string("SELECT count(*) FROM ") + table).value(0);
            }
            return counts.join(u',');
        });
    }

private:
    static inline const QString fileName = QStringLiteral("device.sqlite");

    // Per session: its status and content item, its item's status and content item, the content
    // items made under its request id, their publications, and the outbox entries of all three.
    static constexpr std::string_view sessionQuery =
        "WITH made AS (SELECT c.id AS content_id, o.source_request_id AS request_id FROM content_items c "
        "JOIN content_sources o ON o.content_id = c.id) "
        "SELECT s.status, coalesce(s.converted_content_id, '-'), i.status, coalesce(i.converted_content_id, '-'), "
        "coalesce((SELECT group_concat(content_id) FROM made WHERE request_id = 'inbox-conversion:' || s.id), '-'), "
        "(SELECT count(*) FROM platform_publications p JOIN made m ON m.content_id = p.content_id "
        "WHERE m.request_id = 'inbox-conversion:' || s.id), "
        "(SELECT group_concat(entry, ', ') FROM (SELECT r.resource_type || ' ' || r.pending_operation AS entry "
        "FROM sync_records r WHERE r.resource_id IN (s.id, i.id) OR r.resource_id IN (SELECT content_id FROM made "
        "WHERE request_id = 'inbox-conversion:' || s.id) ORDER BY r.resource_type)) "
        "FROM conversion_sessions s JOIN inbox_items i ON i.id = s.inbox_item_id ORDER BY i.id";

    QString path() const { return folder.filePath(fileName); }

    TestDatabaseFolder folder;
};

// A run that was not killed ends with "done"; else its failure is shown.
bool finishes(const Run& run)
{
    if (!run.done) {
        qWarning().noquote() << "the child failed:" << run.errors.right(2000);
    }
    return run.done;
}

QStringList confirmFrom(int index)
{
    return {QStringLiteral("--from"), QString::number(index)};
}

} // namespace

// The confirms of a signed-in user's conversions run in a process of their own over a database
// file, killed (SIGKILL) at seeded random moments around and inside their transactions. After every
// kill each session is untouched or whole, never in between, and every confirm reported as
// committed is whole. The restart then confirms the rest, and confirming every session once more
// makes no second content item and changes no row.
class ConversionKillTest : public QObject {
    Q_OBJECT

private slots:
    void aKilledConfirmLeavesEachSessionUntouchedOrWhole()
    {
        ConfirmKillTest test;
        QVERIFY(finishes(test.run({QStringLiteral("--prepare"), QString::number(sessionCount)})));
        QCOMPARE(test.survey().sessions, QStringList(sessionCount, untouched));

        QRandomGenerator random(seed);
        int beforeCommit = 0;
        int kills = 0;
        int runs = 0;
        int whole = 0;
        while (kills < killsWanted && runs < 2 * killsWanted) {
            ++runs;
            const Run run = test.run(confirmFrom(whole), KillMoment::drawn(random));
            QVERIFY(run.killed || finishes(run));
            const Survey survey = test.survey();
            QVERIFY2(survey.faults.isEmpty(),
                     qPrintable(QStringLiteral("after run %1: ").arg(runs) + survey.faults.join(u'\n')));
            // The confirm after the last one reported may have committed without being reported.
            const int reported = whole + run.confirmed;
            QVERIFY2(survey.whole == reported || survey.whole == reported + 1,
                     qPrintable(QStringLiteral("run %1: %2 whole, %3 reported").arg(runs).arg(survey.whole).arg(reported)));
            kills += run.killed ? 1 : 0;
            beforeCommit += run.killed && survey.whole == reported ? 1 : 0;
            whole = survey.whole;
        }
        QCOMPARE(kills, killsWanted);
        QVERIFY2(whole < sessionCount, "the kills left nothing to confirm after the restart");

        QVERIFY(finishes(test.run(confirmFrom(whole))));
        const Survey finished = test.survey();
        QVERIFY2(finished.faults.isEmpty(), qPrintable(finished.faults.join(u'\n')));
        QCOMPARE(finished.whole, sessionCount);
        const QString counts = test.rowCounts();

        QVERIFY(finishes(test.run(confirmFrom(0))));
        QCOMPARE(test.survey().sessions, finished.sessions);
        QCOMPARE(test.rowCounts(), counts);
        qInfo().noquote() << QStringLiteral("%1 kills in %2 runs, seed %3: %4 before a commit, %5 between a commit "
                                            "and its report")
                                 .arg(kills)
                                 .arg(runs)
                                 .arg(seed)
                                 .arg(beforeCommit)
                                 .arg(kills - beforeCommit);
    }
};

CORVADI_TEST(ConversionKillTest)
#include "conversion_kill_test.moc"
