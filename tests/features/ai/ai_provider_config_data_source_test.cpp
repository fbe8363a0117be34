/*
 * Checks the SQL of DriftAiProviderConfigDataSource against a real table: what each call writes,
 * which rows it reads and in what order, and that it stays within one user's rows. Calls go
 * through the fixture's write, which supplies the connection, while rows and execute reach the
 * table directly, so a fault in the data source's reading cannot hide one in its writing. Most
 * cases put rows of both users side by side. Failures are compared as text made by failureOf.
 */
#include "ai_provider_config_fixture.h"
#include "core/database/sql_connection.h"
#include "features/ai/service/drift_ai_provider_config_data_source.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

const DriftAiProviderConfigDataSource configs;

// The fixture's ids are inline variables defined in the included header, so they are initialised
// before these copies are made.
const QString userA = AiProviderConfigFixture::userId;
const QString userB = AiProviderConfigFixture::otherUserId;
const QString notFound = QStringLiteral("StateError: AI Provider config not found.");

// Whole hours in UTC, so the stored seconds are easy to derive: at(8) is 1740988800 and each
// further hour adds 3600.
QDateTime at(int hour)
{
    return QDateTime(QDate(2025, 3, 3), QTime(hour, 0), Qt::UTC);
}

// Creation and update times differ by an hour, so a mix-up of the two columns shows. The model is
// built from the id: "c1" gives "chat-c1".
AiProviderConfig configWith(const QString& id, const QString& name, bool isDefault = false,
                            const QString& userId = userA)
{
    return AiProviderConfig{
        .id = id,
        .userId = userId,
        .providerName = name,
        .providerType = AiProviderType::openAiCompatible,
        .baseUrl = QStringLiteral("https://api.example.com/v1"),
        .model = QStringLiteral("chat-") + id,
        .enabled = true,
        .isDefaultForContent = isDefault,
        .createdAt = at(8),
        .updatedAt = at(9),
    };
}

QStringList namesOf(const QList<AiProviderConfig>& list)
{
    QStringList names;
    for (const AiProviderConfig& config : list) {
        names << config.providerName;
    }
    return names;
}

// "mine" of user A, and "theirs", user B's default.
void insertMineAndTheirs(AiProviderConfigFixture& fixture)
{
    fixture.write([](SqlConnection& sql) {
        configs.insert(sql, configWith(QStringLiteral("mine"), QStringLiteral("Mine")));
        configs.insert(sql, configWith(QStringLiteral("theirs"), QStringLiteral("Theirs"), true, userB));
    });
}

} // namespace

// Rows of "ai_provider_configs" as the repository reaches them: every statement is one user's.
class AiProviderConfigDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    // The row is first read as raw text and then through the data source, so two errors that
    // cancel out, such as swapped columns, are still caught. Enabled is false and default is true
    // to tell the two flags apart.
    void aConfigIsWrittenAndReadWithEveryColumn()
    {
        AiProviderConfigFixture fixture;
        AiProviderConfig config = configWith(QStringLiteral("c1"), QStringLiteral("Qwen"), true);
        config.enabled = false;
        fixture.write([config](SqlConnection& sql) { configs.insert(sql, config); });

        QCOMPARE(fixture.rows("SELECT * FROM ai_provider_configs"),
                 QStringList{"c1|user-a|Qwen|openai_compatible|https://api.example.com/v1|chat-c1|0|1|1740988800|"
                             "1740992400"});
        const auto read = fixture.write([](SqlConnection& sql) {
            return configs.getByIdForUser(sql, QStringLiteral("c1"), userA);
        });
        QCOMPARE(textOf(read.value()), textOf(config));
    }

    void anotherUsersRowsAndUnknownTypesAreHandled()
    {
        AiProviderConfigFixture fixture;
        insertMineAndTheirs(fixture);
        // Without a WHERE clause this gives both rows a type that the enum has no value for.
        fixture.execute(QStringLiteral("UPDATE ai_provider_configs SET provider_type = 'anthropic'"));

        const auto [mine, theirs, all] = fixture.write([](SqlConnection& sql) {
            return std::tuple{configs.getByIdForUser(sql, QStringLiteral("mine"), userA),
                              configs.getByIdForUser(sql, QStringLiteral("theirs"), userA),
                              configs.getAllForUser(sql, userA)};
        });
        // A stored type that is not recognised reads as openAiCompatible instead of failing, so
        // such a row stays usable.
        QCOMPARE(mine.value().providerType, AiProviderType::openAiCompatible);
        // The row exists, but asking for it as user A gives nothing, just as an unknown id would.
        QVERIFY(!theirs);
        QCOMPARE(namesOf(all), QStringList{"Mine"});
    }

    void theDefaultComesFirstThenTheNamesInTheDatabaseOrder()
    {
        AiProviderConfigFixture fixture;
        fixture.write([](SqlConnection& sql) {
            configs.insert(sql, configWith(QStringLiteral("1"), QStringLiteral("b")));
            configs.insert(sql, configWith(QStringLiteral("2"), QStringLiteral("Zhipu"), true));
            configs.insert(sql, configWith(QStringLiteral("3"), QStringLiteral("Kimi")));
            configs.insert(sql, configWith(QStringLiteral("4"), QStringLiteral("Aa"), true, userB));
            configs.insert(sql, configWith(QStringLiteral("5"), QStringLiteral("DeepSeek")));
        });
        const auto all = fixture.write([](SqlConnection& sql) { return configs.getAllForUser(sql, userA); });
        // Zhipu leads as the default. The rest follow in byte order, where capitals come before
        // small letters, so "b" ends up behind "Kimi". User B's "Aa" is left out although it is a
        // default too.
        QCOMPARE(namesOf(all), (QStringList{"Zhipu", "DeepSeek", "Kimi", "b"}));
    }

    void theDefaultIsReadOnlyWhenEnabled_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("found");
        // Each assignment is the tail of an UPDATE statement and brings its own WHERE clause where
        // it needs one.
        QTest::newRow("enabled default") << "is_default_for_content = 1 WHERE id = 'mine'" << "Mine";
        QTest::newRow("disabled default") << "is_default_for_content = 1, enabled = 0 WHERE id = 'mine'" << "";
        // Touches both rows but no default flag, so user B's enabled default is the only one in
        // the table and must not be returned to user A.
        QTest::newRow("only another user's default") << "enabled = 1" << "";
    }

    void theDefaultIsReadOnlyWhenEnabled()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, found);
        AiProviderConfigFixture fixture;
        insertMineAndTheirs(fixture);
        fixture.execute(QStringLiteral("UPDATE ai_provider_configs SET ") + assignment);
        const auto stored = fixture.write([](SqlConnection& sql) { return configs.getDefaultForUser(sql, userA); });
        // A missing default is turned into QString() so that one comparison serves rows with and
        // without a result.
        QCOMPARE(stored ? stored->providerName : QString(), found);
    }

    void anUpdateWritesAllButIdOwnerAndCreationTime()
    {
        AiProviderConfigFixture fixture;
        fixture.write([](SqlConnection& sql) {
            configs.insert(sql, configWith(QStringLiteral("c1"), QStringLiteral("Old")));
        });
        AiProviderConfig changed = configWith(QStringLiteral("c1"), QStringLiteral("New"), true);
        changed.baseUrl = QStringLiteral("http://localhost:11434/v1");
        changed.model = QStringLiteral("llama");
        changed.enabled = false;
        // Creation time is changed in the object although it must not be written: the row below
        // keeps 1740988800, which is at(8), while the update time moves to at(10).
        changed.createdAt = at(1);
        changed.updatedAt = at(10);
        fixture.write([changed](SqlConnection& sql) { configs.update(sql, changed); });

        QCOMPARE(fixture.rows("SELECT * FROM ai_provider_configs"),
                 QStringList{"c1|user-a|New|openai_compatible|http://localhost:11434/v1|llama|0|1|1740988800|"
                             "1740996000"});
    }

    void anotherUsersOrAnUnknownIdIsNotFoundAndNothingChanges_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("userId");
        QTest::newRow("another user's id") << "theirs" << userA;
        // Here the id exists and so does the user, but they do not belong together; both parts of
        // the match have to hold.
        QTest::newRow("own id as the other user") << "mine" << userB;
        QTest::newRow("unknown id") << "nobody" << userA;
    }

    void anotherUsersOrAnUnknownIdIsNotFoundAndNothingChanges()
    {
        QFETCH(QString, id);
        QFETCH(QString, userId);
        AiProviderConfigFixture fixture;
        insertMineAndTheirs(fixture);
        const QStringList before = fixture.rows("SELECT * FROM ai_provider_configs ORDER BY id");

        // Flagged as default and renamed, so an update that reached a row in spite of the mismatch
        // would show in the comparison at the end.
        AiProviderConfig stranger = configWith(id, QStringLiteral("Renamed"), true, userId);
        QCOMPARE(failureOf([&] { fixture.write([stranger](SqlConnection& sql) { configs.update(sql, stranger); }); }),
                 notFound);
        QCOMPARE(failureOf([&] {
                     fixture.write([id, userId](SqlConnection& sql) { configs.deleteForUser(sql, id, userId); });
                 }),
                 notFound);
        QCOMPARE(fixture.rows("SELECT * FROM ai_provider_configs ORDER BY id"), before);
    }

    void aDeleteRemovesOnlyThatRowOnce()
    {
        AiProviderConfigFixture fixture;
        fixture.write([](SqlConnection& sql) {
            configs.insert(sql, configWith(QStringLiteral("gone"), QStringLiteral("Gone")));
            configs.insert(sql, configWith(QStringLiteral("kept"), QStringLiteral("Kept")));
        });
        // Used twice on the same id: the first call deletes the row, the second finds none and has
        // to say so rather than pass silently.
        const auto remove = [&fixture] {
            fixture.write([](SqlConnection& sql) { configs.deleteForUser(sql, QStringLiteral("gone"), userA); });
        };
        QCOMPARE(failureOf(remove), QStringLiteral("<nothing thrown>"));
        QCOMPARE(failureOf(remove), notFound);
        QCOMPARE(fixture.rows("SELECT id FROM ai_provider_configs"), QStringList{"kept"});
    }

    // Rows that were not the default are stamped too: "2" gets the new time although its flag was
    // already 0. User B's row keeps both its flag and its old time.
    void clearingTheDefaultStampsEveryRowOfTheUser()
    {
        AiProviderConfigFixture fixture;
        fixture.write([](SqlConnection& sql) {
            configs.insert(sql, configWith(QStringLiteral("1"), QStringLiteral("Default"), true));
            configs.insert(sql, configWith(QStringLiteral("2"), QStringLiteral("Other")));
            configs.insert(sql, configWith(QStringLiteral("3"), QStringLiteral("Theirs"), true, userB));
        });
        // A quarter of a second past noon. The column keeps whole seconds, so 1741003200.25 is
        // stored as 1741003200.
        const Instant now = instant::fromDateTime(at(12)) + std::chrono::microseconds(250'000);
        fixture.write([now](SqlConnection& sql) { configs.clearDefaultForUser(sql, userA, now); });

        QCOMPARE(fixture.rows("SELECT id, is_default_for_content, updated_at FROM ai_provider_configs ORDER BY id"),
                 (QStringList{"1|0|1741003200", "2|0|1741003200", "3|1|1740992400"}));
    }
};

CORVADI_TEST(AiProviderConfigDataSourceTest)
#include "ai_provider_config_data_source_test.moc"
