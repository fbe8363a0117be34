#include "cloud_fixture.h"
#include "features/sync/service/own_writes.h"
#include "features/sync/service/sync_metadata_store.h"
#include "support/test_runner.h"
#include "sync_kind_list.h"
#include "workload_steps.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int killsWanted = 32;
constexpr quint32 seed = 20250312;

// Where a kill lands: when the device has reported a number of steps, or at an exchange with the
// cloud, before the cloud applies it, after it applied it but before the answer, or just after the
// answer went.
struct KillMoment {
    enum class At { report, beforeApply, afterApply, afterAnswer };
    At at = At::report;
    int count = 1;

    // Once every step is made, a run only syncs until it settles, in two exchanges.
    static KillMoment drawn(QRandomGenerator& random, bool stepsLeft)
    {
        const auto at = At(random.bounded(stepsLeft ? 0 : 1, 4));
        const int most = !stepsLeft ? 2 : at == At::report ? 5 : 8;
        return {at, int(random.bounded(1, most + 1))};
    }
};

// What the device must hold of a record after the steps it reported: the form the push sends of
// its row (none when it was deleted).
struct Expected {
    QString kind;
    QString id;
    std::optional<Json> form;
};

// The records of the workload as each step leaves them, read from a database that makes the steps
// without syncing: entry i is the state of the record step i touched.
QList<Expected> expectedAfterEachStep(const SyncKinds& kinds, const QString& userId, const std::shared_ptr<Clock>& clock)
{
    TestDatabaseFolder folder;
    const std::unique_ptr<AppDatabase> shadow = folder.open();
    writeNow(*shadow, [&](SqlConnection& sql) { insertUser(sql, userId); });
    const SyncOutbox outbox(clock, true);
    QList<Expected> expected;
    for (const WorkloadStep& step : workloadSteps()) {
        expected << writeNow(*shadow, [&](SqlConnection& sql) {
            (void)step.apply(sql, outbox, userId);
            const std::optional<PushRow> row = kinds.find(SyncKindKey(step.kind))->readRow(sql, step.id(), userId, 0);
            const bool deleted = step.operation == SyncOperation::remove;
            return Expected{step.kind, step.id(), deleted || !row ? std::nullopt : std::optional(sentForm(*row, false))};
        });
    }
    return expected;
}

struct Cycle {
    int reported = 0;  // steps reported so far, in every run
    bool killed = false;
    bool settled = false;
};

class KillTest {
public:
    KillTest()
    {
        cloud.resources().setMaxPageSize(3);
    }

    // One run of the device from the first step it has not reported, killed at `moment` unless it
    // settles first.
    Cycle run(std::optional<KillMoment> moment, int reported)
    {
        QProcess child;
        int exchanges = 0;
        int reportsNow = 0;
        const auto kill = [&child] { child.kill(); };
        cloud.server().setInterceptor([&](const RecordedRequest&, const std::function<ScriptedAnswer()>& answer) {
            if (!moment || moment->at == KillMoment::At::report || ++exchanges != moment->count) {
                return answer();
            }
            if (moment->at == KillMoment::At::beforeApply) {
                kill();
                return ScriptedAnswer::faulty(ScriptedAnswer::Fault::closeAtOnce);
            }
            ScriptedAnswer applied = answer();
            if (moment->at == KillMoment::At::afterApply) {
                kill();
                applied.fault = ScriptedAnswer::Fault::closeAtOnce;
            } else {
                QMetaObject::invokeMethod(&child, kill, Qt::QueuedConnection);
            }
            return applied;
        });
        Cycle cycle{reported};
        const auto readReports = [&] {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                if (line.startsWith("ack ")) {
                    cycle.reported = line.mid(4).toInt() + 1;
                    ++reportsNow;
                    if (moment && moment->at == KillMoment::At::report && reportsNow == moment->count) {
                        kill();
                    }
                }
                cycle.settled = cycle.settled || line == "settled";
            }
        };
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, readReports);
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QStringLiteral(SYNC_KILL_CHILD),
                    {"--database", path(), "--api", cloud.baseUrl(), "--token", token, "--user", userId, "--from",
                     QString::number(reported)});
        if (!finished.wait(60'000)) {
            child.kill();
            finished.wait(5'000);
        }
        cloud.server().setInterceptor({});
        readReports();
        cycle.killed = child.exitStatus() == QProcess::CrashExit;
        return cycle;
    }

    // Failures: a broken database or a reported step whose change is gone.
    QStringList lostChanges(int reported)
    {
        QStringList lost;
        const QString integrity = firstValueOnFile(path(), QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QLatin1String("ok")) {
            lost << QStringLiteral("integrity: ") + integrity;
        }
        const std::unique_ptr<AppDatabase> device = openDevice();
        QHash<QString, QList<std::optional<Json>>> allowed;
        for (int index = 0; index < reported; ++index) {
            allowed[key(expected[index])] = {expected[index].form};
        }
        // The step after the last one reported may have committed without being reported.
        if (reported < expected.size() && allowed.contains(key(expected[reported]))) {
            allowed[key(expected[reported])] << expected[reported].form;
        }
        for (auto entry = allowed.cbegin(); entry != allowed.cend(); ++entry) {
            const QStringList parts = entry.key().split(u' ');
            const std::optional<Json> held = heldForm(*device, parts[0], parts[1]);
            if (!entry->contains(held)) {
                lost << entry.key() + QStringLiteral(" holds ") + (held ? QString::fromUtf8(json::serialize(*held)) : "nothing");
            }
        }
        return lost;
    }

    // Differences between the device and the cloud once it settled, and records that still wait.
    QStringList differences()
    {
        QStringList found;
        const std::unique_ptr<AppDatabase> device = openDevice();
        readNow(*device, [&](SqlConnection& sql) {
            for (const QString& waiting : rowsAsText(sql, "SELECT resource_type, resource_id, sync_status FROM "
                                                          "sync_records WHERE sync_status <> 'synced'")) {
                found << QStringLiteral("waits: ") + waiting;
            }
            for (const KindCase& kindCase : kindCases()) {
                QStringList localIds;
                for (const SqlRow& row : sql.selectRows(std::string("SELECT id FROM ") + kindCase.table)) {
                    localIds << row.get<QString>(u"id");
                }
                QStringList cloudIds;
                for (const Json& resource : cloud.resources().resources(userId, kindCase.kind)) {
                    cloudIds << json::stringAt(resource, "id").value_or(QString());
                }
                localIds.sort();
                cloudIds.sort();
                if (localIds != cloudIds) {
                    found << kindCase.kind + QStringLiteral(": local ") + localIds.join(u',') + QStringLiteral(", cloud ")
                                 + cloudIds.join(u',');
                }
                for (const QString& id : localIds) {
                    const std::optional<PushRow> row =
                        kinds.find(SyncKindKey(kindCase.kind))->readRow(sql, id, userId, std::nullopt);
                    Json form = sentForm(*row, true);
                    if (form.contains("source") && form["source"].is_object()) {
                        // The cloud keeps an origin record without its empty fields, and the id of
                        // a stand-in is drawn anew by each create.
                        Json& source = form["source"];
                        source.erase("id");
                        for (auto field = source.begin(); field != source.end();) {
                            field = field->is_null() ? source.erase(field) : std::next(field);
                        }
                    }
                    const std::optional<Json> copy = cloud.resources().resource(userId, kindCase.kind, id);
                    if (!copy || !holdsSent(*copy, form)) {
                        found << QStringLiteral("differs: ") + kindCase.kind + u' ' + id + QStringLiteral("\n  local ")
                                     + QString::fromUtf8(json::serialize(form)) + QStringLiteral("\n  cloud ")
                                     + (copy ? QString::fromUtf8(json::serialize(*copy)) : QStringLiteral("none"));
                    }
                }
            }
        });
        return found;
    }

private:
    static QString key(const Expected& expected) { return expected.kind + u' ' + expected.id; }

    QString path() const { return folder.filePath(QStringLiteral("device.sqlite")); }
    std::unique_ptr<AppDatabase> openDevice() const { return folder.open(QStringLiteral("device.sqlite")); }

    // The form of the row the push sends; none when the row is gone or hidden until its delete.
    std::optional<Json> heldForm(const AppDatabase& device, const QString& kind, const QString& id)
    {
        return readNow(device, [&](SqlConnection& sql) -> std::optional<Json> {
            const std::optional<SyncRecord> record = SyncMetadataStore(clock).read(sql, kind, id);
            if (record && record->pendingOperation == SyncOperation::remove) {
                return std::nullopt;
            }
            const std::optional<PushRow> row = kinds.find(SyncKindKey(kind))->readRow(sql, id, userId, 0);
            return row ? std::optional(sentForm(*row, false)) : std::nullopt;
        });
    }

    const QString userId = QStringLiteral("user-a");
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    FakeCloud cloud{clock};
    QString token = cloud.issueAccessToken(userId);
    QNetworkAccessManager http;
    OstrelApiClient unusedApi{QString(), http, clock, {}, {}};
    SyncRemotes remotes{unusedApi};
    SyncKinds kinds = createSyncKinds(remotes, clock);
    TestDatabaseFolder folder;

public:
    // Made after the kinds and the clock it reads.
    const QList<Expected> expected = expectedAfterEachStep(kinds, userId, clock);
};

} // namespace

// A device with a database file syncs against the fake cloud in this process and is killed
// (SIGKILL) at seeded random moments: after reporting steps, or at an exchange before the cloud
// applied it, after it applied it, or after it answered. After every kill the file passes SQLite's
// integrity check and holds every change the device reported; at the end the device and the cloud
// hold the same, and nothing waits.
class SyncKillTest : public QObject {
    Q_OBJECT

private slots:
    void killsLoseNothing()
    {
        KillTest test;
        QRandomGenerator random(seed);
        int kills = 0;
        int runs = 0;
        int reported = 0;
        while (kills < killsWanted && runs < 4 * killsWanted) {
            ++runs;
            const KillMoment moment = KillMoment::drawn(random, reported < workloadSteps().size());
            const Cycle cycle = test.run(moment, reported);
            reported = cycle.reported;
            kills += cycle.killed ? 1 : 0;
            const QStringList lost = test.lostChanges(reported);
            QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("after run %1: ").arg(runs) + lost.join(u'\n')));
        }
        const Cycle last = test.run(std::nullopt, reported);
        QVERIFY(last.settled);
        QCOMPARE(last.reported, int(workloadSteps().size()));
        const QStringList lost = test.lostChanges(last.reported);
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("after the last run: ") + lost.join(u'\n')));
        const QStringList differences = test.differences();
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        qInfo().noquote() << QStringLiteral("%1 kills in %2 runs, seed %3").arg(kills).arg(runs).arg(seed);
        QCOMPARE(kills, killsWanted);
    }
};

CORVADI_TEST(SyncKillTest)
#include "sync_kill_test.moc"
