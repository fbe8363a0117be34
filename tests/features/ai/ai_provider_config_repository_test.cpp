/*
 * Exercises the configuration repository through its whole path: session, draft checks,
 * transaction and table. A typical case stores configurations, takes a snapshot of the rows,
 * advances the clock, runs one operation, and compares both its outcome and the rows with what is
 * expected. Advancing the clock before the operation matters, because a row rewritten with equal
 * values would otherwise look untouched. Tables of Operation values let one test body run the same
 * check over many repository calls, with results and exceptions both reduced to text.
 */
#include "ai_provider_config_fixture.h"
#include "support/test_runner.h"

#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <exception>
#include <functional>

namespace {

using Fixture = AiProviderConfigFixture;
// One repository call on a configuration id, its result as text.
using Operation = std::function<QString(AiProviderConfigRepository&, const QString& id)>;

const QString notFound = QStringLiteral("StateError: AI Provider config not found.");
// Has to match the text failureOf returns when nothing is thrown, since outcomeOf compares against
// it to tell a result from a failure.
const QString nothingThrown = QStringLiteral("<nothing thrown>");
// 2025-03-03T09:00:00Z, the fixture's clock with its microseconds dropped.
const QString startSeconds = QStringLiteral("1740992400");

// Gives an absent configuration a visible word, so lookups can be compared as plain text.
QString idOrNone(const std::optional<AiProviderConfig>& config)
{
    return config ? config->id : QStringLiteral("none");
}

// The operation's result, or what it threw.
QString outcomeOf(Fixture& fixture, const Operation& operation, const QString& id)
{
    // failureOf takes a call without a result, so the operation's text is carried out through this
    // variable. It is set when the call returns and ignored when it throws.
    QString result;
    const QString failure = failureOf([&] { result = operation(fixture.repository, id); });
    return failure == nothingThrown ? result : failure;
}

// The message of any failure, for those the database raises.
QString anyFailureOf(const std::function<void()>& call)
{
    // failureOf would let a database error escape and end the test; here the base class is caught
    // and its bare message returned, without a type prefix.
    try {
        call();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return nothingThrown;
}

// Every operation, with its outcome for a user who does not own the configuration.
void addEveryOperation()
{
    // Two tests share these rows. The signed-out one fetches the operation alone, because its
    // expected failure is the same for each row.
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("asAnotherUser");
    // The id is unused here: the list belongs to the signed-in user, so a user without
    // configurations gets none rather than an error.
    QTest::newRow("getAll") << Operation([](AiProviderConfigRepository& configs, const QString&) {
        return QString::number(await(configs.getAll()).size()) + QStringLiteral(" configs");
    }) << "0 configs";
    QTest::newRow("getById") << Operation([](AiProviderConfigRepository& configs, const QString& id) {
        return idOrNone(await(configs.getById(id)));
    }) << "none";
    QTest::newRow("getDefaultForContent") << Operation([](AiProviderConfigRepository& configs, const QString&) {
        return idOrNone(await(configs.getDefaultForContent()));
    }) << "none";
    // The one write that succeeds for the other user. It returns the owner, and it asks for the
    // default, so it also shows that clearing a default stops at the user's own rows.
    QTest::newRow("create") << Operation([](AiProviderConfigRepository& configs, const QString&) {
        return await(configs.create(draftNamed(QStringLiteral("Theirs"), true))).userId;
    }) << Fixture::otherUserId;
    // The draft would be accepted, so the failure can only come from the lookup of the id.
    QTest::newRow("update") << Operation([](AiProviderConfigRepository& configs, const QString& id) {
        return await(configs.update(id, draftNamed(QStringLiteral("Renamed"), true))).id;
    }) << notFound;
    QTest::newRow("remove") << Operation([](AiProviderConfigRepository& configs, const QString& id) {
        await(configs.remove(id));
        return QStringLiteral("removed");
    }) << notFound;
    QTest::newRow("setDefaultForContent") << Operation([](AiProviderConfigRepository& configs, const QString& id) {
        return await(configs.setDefaultForContent(id)).id;
    }) << notFound;
}

} // namespace

// QFETCH and addColumn pass values through QVariant, which needs these types registered. The macro
// has to stand at global scope, after the types are complete.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(AiProviderDraft)

// The signed-in user's provider configurations: cleaned drafts, new ids, one enabled default kept
// in one transaction, and failures that change nothing.
class AiProviderConfigRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void createStoresTheCleanedDraftUnderANewId()
    {
        Fixture fixture;
        AiProviderDraft typed = draftNamed(QStringLiteral("  Qwen "), true);
        // Surrounding spaces and all three closing slashes are dropped, while the capitals of the
        // scheme stay as typed and still count as HTTPS.
        typed.baseUrl = QStringLiteral("  HTTPS://dashscope.example.com/compatible-mode/v1///  ");
        typed.model = QStringLiteral(" qwen-plus ");

        const AiProviderConfig created = await(fixture.repository.create(typed));

        // The id holds the clock in microseconds, 1740992400 seconds followed by 123456, and then
        // a number.
        const QRegularExpressionMatch id =
            QRegularExpression(QStringLiteral("^ai-provider-1740992400123456-(\\d+)$")).match(created.id);
        QVERIFY2(id.hasMatch(), qPrintable(created.id));
        bool isNumber = false;
        // The number has to fit in 32 bits. A failed conversion gives 0, which would pass the
        // range check, so the flag is tested as well; it is filled in by the left side before the
        // right side reads it.
        QVERIFY(id.captured(1).toULongLong(&isNumber) <= 4294967295ULL && isNumber);
        // Both times end in .000Z although the clock stands at .123456: the returned object is
        // already cut to what the table can keep.
        QCOMPARE(textOf(created), created.id + QStringLiteral("|user-a|Qwen|openai_compatible|"
                                                              "HTTPS://dashscope.example.com/compatible-mode/v1|"
                                                              "qwen-plus|enabled|default|2025-03-03T09:00:00.000Z|"
                                                              "2025-03-03T09:00:00.000Z"));
        // What create returns has to equal what a later read returns, so callers need not load the
        // configuration again.
        QCOMPARE(textOf(await(fixture.repository.getById(created.id)).value()), textOf(created));

        // Created in the same microsecond, the next one still gets an id of its own.
        QVERIFY(await(fixture.repository.create(draftNamed(QStringLiteral("Kimi")))).id != created.id);
    }

    void updateKeepsIdOwnerAndCreationTime()
    {
        Fixture fixture;
        const AiProviderConfig created = await(fixture.repository.create(draftNamed(QStringLiteral("Old"))));
        // Separates the two times: creation stays at 09:00 and the update is stamped 09:01.
        fixture.clock.advance(std::chrono::minutes(1));
        AiProviderDraft changed = draftNamed(QStringLiteral(" Local "), true);
        changed.baseUrl = QStringLiteral("http://localhost:11434/v1/");
        changed.model = QStringLiteral("llama3 ");

        const AiProviderConfig updated = await(fixture.repository.update(created.id, changed));

        QCOMPARE(textOf(updated), created.id + QStringLiteral("|user-a|Local|openai_compatible|"
                                                              "http://localhost:11434/v1|llama3|enabled|default|"
                                                              "2025-03-03T09:00:00.000Z|2025-03-03T09:01:00.000Z"));
        QCOMPARE(textOf(await(fixture.repository.getById(created.id)).value()), textOf(updated));
    }

    void refusedDraftsChangeNothing_data()
    {
        QTest::addColumn<AiProviderDraft>("draft");
        QTest::addColumn<QString>("failure");
        // Starts from a draft that passes the checks and spoils one field, so each row can fail
        // for its own reason alone.
        const auto with = [](const std::function<void(AiProviderDraft&)>& change) {
            AiProviderDraft draft = draftNamed(QStringLiteral("Changed"));
            change(draft);
            return draft;
        };
        QTest::newRow("blank name") << with([](AiProviderDraft& d) { d.providerName = QStringLiteral(" "); })
                                    << "ArgumentError: Provider name is required.";
        QTest::newRow("no scheme") << with([](AiProviderDraft& d) { d.baseUrl = QStringLiteral("api.example.com"); })
                                   << "ArgumentError: A valid Base URL is required.";
        QTest::newRow("ftp") << with([](AiProviderDraft& d) { d.baseUrl = QStringLiteral("ftp://api.example.com"); })
                             << "ArgumentError: Base URL must use HTTP or HTTPS.";
        QTest::newRow("plain http to a public host")
            << with([](AiProviderDraft& d) { d.baseUrl = QStringLiteral("http://api.example.com/v1"); })
            << "ArgumentError: Base URL must use HTTPS unless it points to this computer or a private network.";
        QTest::newRow("blank model") << with([](AiProviderDraft& d) { d.model = QStringLiteral("\t"); })
                                     << "ArgumentError: Model is required.";
        // Both flags are valid by themselves; it is the combination that is refused.
        QTest::newRow("default but disabled") << draftNamed(QStringLiteral("Changed"), true, false)
                                              << "ArgumentError: The default provider must be enabled.";
    }

    void refusedDraftsChangeNothing()
    {
        QFETCH(AiProviderDraft, draft);
        QFETCH(QString, failure);
        Fixture fixture;
        // The stored configuration is the default, so a refused draft that had already cleared the
        // flag would show in the rows.
        const AiProviderConfig stored = await(fixture.repository.create(draftNamed(QStringLiteral("Stored"), true)));
        fixture.clock.advance(std::chrono::minutes(1));
        const QStringList before = fixture.rows("SELECT * FROM ai_provider_configs");

        // The same draft goes through create and update, which have to refuse it with the same
        // message.
        QCOMPARE(failureOf([&] { await(fixture.repository.create(draft)); }), failure);
        QCOMPARE(failureOf([&] { await(fixture.repository.update(stored.id, draft)); }), failure);
        QCOMPARE(fixture.rows("SELECT * FROM ai_provider_configs"), before);
    }

    // The id is looked up first: an unknown one is reported even when the draft is refused too.
    void updateOfAnUnknownIdIsNotFoundBeforeTheDraftIsChecked()
    {
        Fixture fixture;
        QCOMPARE(failureOf([&] {
                     // A default that is disabled would be refused by itself, so getting "not
                     // found" proves the order of the two checks.
                     await(fixture.repository.update(QStringLiteral("nobody"), draftNamed(QString(), true, false)));
                 }),
                 notFound);
    }

    void theDefaultStaysSingleThroughEveryWrite()
    {
        Fixture fixture;
        // User B's default is written straight to the table with an update time of 1, so any write
        // that strays into it is easy to spot. Its enabled column is left to the table's own
        // default, which the rows below show as 1.
        fixture.execute(QStringLiteral(
            "INSERT INTO ai_provider_configs (id, user_id, provider_name, provider_type, base_url, model, "
            "is_default_for_content, created_at, updated_at) VALUES ('theirs', 'user-b', 'Theirs', "
            "'openai_compatible', 'https://api.example.com', 'm', 1, 1, 1)"));
        // Moves the clock by one second and returns the new time as configRows prints it. Dividing
        // the microseconds by a million drops the .123456, so the first step gives 1740992401.
        const auto step = [&fixture] {
            fixture.clock.advance(std::chrono::seconds(1));
            return QString::number(instant::toMicroseconds(fixture.clock.now()) / 1'000'000);
        };
        const QString t0 = startSeconds;
        auto& configs = fixture.repository;
        const QString a = await(configs.create(draftNamed(QStringLiteral("A"), true))).id;
        QCOMPARE(fixture.configRows(), (QStringList{"A|1|1|" + t0, "Theirs|1|1|1"}));

        const QString t1 = step();
        const QString b = await(configs.create(draftNamed(QStringLiteral("B"), true))).id;
        // Creating B as the default takes the flag from A and stamps A with the same time, since
        // clearing writes the update time too.
        QCOMPARE(fixture.configRows(), (QStringList{"A|1|0|" + t1, "B|1|1|" + t1, "Theirs|1|1|1"}));

        const QString t2 = step();
        // An update can take the default as well, and B loses it in the same way.
        await(configs.update(a, draftNamed(QStringLiteral("A"), true)));
        QCOMPARE(fixture.configRows(), (QStringList{"A|1|1|" + t2, "B|1|0|" + t2, "Theirs|1|1|1"}));

        const QString t3 = step();
        // The returned configuration already carries the new time, not the one from before the
        // change.
        QCOMPARE(await(configs.setDefaultForContent(b)).updatedAt.toSecsSinceEpoch(), t3.toLongLong());
        QCOMPARE(fixture.configRows(), (QStringList{"A|1|0|" + t3, "B|1|1|" + t3, "Theirs|1|1|1"}));
        QCOMPARE(idOrNone(await(configs.getDefaultForContent())), b);

        // Saved without the flag, the default is just gone: no other one is chosen.
        const QString t4 = step();
        await(configs.update(b, draftNamed(QStringLiteral("B"))));
        // A keeps t3: a draft without the flag clears nothing, so no row but B's is written.
        QCOMPARE(fixture.configRows(), (QStringList{"A|1|0|" + t3, "B|1|0|" + t4, "Theirs|1|1|1"}));
        QCOMPARE(idOrNone(await(configs.getDefaultForContent())), QStringLiteral("none"));

        // The returned time is not needed, as the checks from here on compare no row that was
        // stamped with it.
        step();
        await(configs.setDefaultForContent(a));
        // Removing a configuration that is not the default leaves the default where it is.
        await(configs.remove(b));
        QCOMPARE(idOrNone(await(configs.getDefaultForContent())), a);
        await(configs.remove(a));
        QCOMPARE(idOrNone(await(configs.getDefaultForContent())), QStringLiteral("none"));
        // User A has no rows left, and user B's is still as it was inserted.
        QCOMPARE(fixture.configRows(), QStringList{"Theirs|1|1|1"});
    }

    void getAllListsTheDefaultFirstThenByName()
    {
        Fixture fixture;
        // Qwen is the default, created second and last by name, so neither creation order nor the
        // alphabet alone could put it first.
        for (const char* name : {"Kimi", "Qwen", "DeepSeek"}) {
            await(fixture.repository.create(draftNamed(QString::fromLatin1(name), name[0] == 'Q')));
        }
        QStringList names;
        for (const AiProviderConfig& config : await(fixture.repository.getAll())) {
            names << config.providerName;
        }
        QCOMPARE(names, (QStringList{"Qwen", "DeepSeek", "Kimi"}));
    }

    void setDefaultForContentRefusesWithoutChanges_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("failure");
        // The id column holds a keyword, because real ids do not exist until the test body has
        // created the configurations.
        QTest::newRow("disabled") << "disabled" << "StateError: Disabled provider cannot be the default.";
        QTest::newRow("unknown") << "nobody" << notFound;
        QTest::newRow("another user's") << "theirs" << notFound;
    }

    void setDefaultForContentRefusesWithoutChanges()
    {
        QFETCH(QString, id);
        QFETCH(QString, failure);
        Fixture fixture;
        await(fixture.repository.create(draftNamed(QStringLiteral("Default"), true)));
        const AiProviderConfig disabled =
            await(fixture.repository.create(draftNamed(QStringLiteral("Off"), false, false)));
        // The foreign configuration is made through the repository too, so the session has to
        // change to its owner and back before the call under test.
        fixture.signIn(Fixture::otherUserId);
        const AiProviderConfig theirs = await(fixture.repository.create(draftNamed(QStringLiteral("Theirs"))));
        fixture.signIn(AiProviderConfigFixture::userId);
        fixture.clock.advance(std::chrono::minutes(1));
        const QStringList before = fixture.configRows();

        // Turns the keyword into a generated id; "nobody" passes through unchanged and matches no
        // row.
        const QString target = id == QLatin1String("disabled") ? disabled.id
                               : id == QLatin1String("theirs") ? theirs.id
                                                               : id;
        QCOMPARE(failureOf([&] { await(fixture.repository.setDefaultForContent(target)); }), failure);
        // The rows include flag and update time, so clearing the old default before refusing the
        // new one would be noticed.
        QCOMPARE(fixture.configRows(), before);
    }

    // Only direct table writes make a disabled default; it is never used.
    void aDisabledDefaultIsNoDefault()
    {
        Fixture fixture;
        const QString id = await(fixture.repository.create(draftNamed(QStringLiteral("Only"), true))).id;
        // The flag stays set while the provider is switched off, a state the repository refuses to
        // create itself.
        fixture.execute(QStringLiteral("UPDATE ai_provider_configs SET enabled = 0"));
        // Being disabled matters to this lookup alone: the configuration is still listed and still
        // found by its id.
        QCOMPARE(idOrNone(await(fixture.repository.getDefaultForContent())), QStringLiteral("none"));
        QCOMPARE(await(fixture.repository.getAll()).size(), 1);
        QCOMPARE(idOrNone(await(fixture.repository.getById(id))), id);
    }

    void aWriteFailingInItsTransactionKeepsThePreviousDefault_data()
    {
        // Each row changes the default in its own way, but all three first have to clear the old
        // one.
        QTest::addColumn<Operation>("operation");
        QTest::newRow("create a default") << Operation([](AiProviderConfigRepository& configs, const QString&) {
            return await(configs.create(draftNamed(QStringLiteral("New"), true))).id;
        });
        QTest::newRow("update to the default") << Operation([](AiProviderConfigRepository& configs, const QString& id) {
            return await(configs.update(id, draftNamed(QStringLiteral("Other"), true))).id;
        });
        QTest::newRow("set the default") << Operation([](AiProviderConfigRepository& configs, const QString& id) {
            return await(configs.setDefaultForContent(id)).id;
        });
    }

    // Shows that clearing the old default and writing the new one stand or fall together. If they
    // were separate, the failure would leave the user without a default.
    void aWriteFailingInItsTransactionKeepsThePreviousDefault()
    {
        QFETCH(Operation, operation);
        Fixture fixture;
        await(fixture.repository.create(draftNamed(QStringLiteral("Default"), true)));
        // The target for update and setDefaultForContent; the create row ignores it.
        const QString other = await(fixture.repository.create(draftNamed(QStringLiteral("Other")))).id;
        fixture.clock.advance(std::chrono::minutes(1));
        // The default is cleared first and succeeds; the configuration's own write then fails.
        fixture.execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON ai_provider_configs "
                                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
        // Limited to statements that assign model. Clearing the default sets other columns and
        // gets past, so the failure falls between the two writes. ABORT undoes just the failing
        // statement, which leaves it to the repository to roll back the clearing.
        fixture.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE OF model ON ai_provider_configs "
                                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
        const QStringList before = fixture.configRows();

        // anyFailureOf is needed here because the trigger's message arrives as a database error,
        // not as a StateError.
        QCOMPARE(anyFailureOf([&] { operation(fixture.repository, other); }), QStringLiteral("refused by the test"));
        QCOMPARE(fixture.configRows(), before);
        QCOMPARE(await(fixture.repository.getDefaultForContent()).value().providerName, QStringLiteral("Default"));
    }

    void everyOperationNeedsASignedInUser_data() { addEveryOperation(); }

    void everyOperationNeedsASignedInUser()
    {
        QFETCH(Operation, operation);
        Fixture fixture;
        // Created while the user is still signed in, so the operations have a real id and a
        // failure cannot be blamed on a missing row.
        const QString id = await(fixture.repository.create(draftNamed(QStringLiteral("Mine"), true))).id;
        fixture.signOut();
        const QStringList before = fixture.configRows();

        // One message for reads and writes alike: the user is required before the id or the draft
        // is looked at.
        QCOMPARE(outcomeOf(fixture, operation, id),
                 QStringLiteral("StateError: A current user is required for business data access."));
        QCOMPARE(fixture.configRows(), before);
    }

    void anotherUserNeitherSeesNorChangesTheConfigs_data() { addEveryOperation(); }

    void anotherUserNeitherSeesNorChangesTheConfigs()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, asAnotherUser);
        Fixture fixture;
        const QString id = await(fixture.repository.create(draftNamed(QStringLiteral("Mine"), true))).id;
        // Restricted to user A, because the create row rightly adds a configuration for user B.
        // The query goes to the table directly, so it works whoever is signed in.
        const QStringList before = fixture.rows("SELECT * FROM ai_provider_configs WHERE user_id = 'user-a'");
        fixture.signIn(Fixture::otherUserId);
        fixture.clock.advance(std::chrono::minutes(1));

        // Reads come back empty and changes report "not found", so the other user cannot tell a
        // foreign id from an unknown one.
        QCOMPARE(outcomeOf(fixture, operation, id), asAnotherUser);
        QCOMPARE(fixture.rows("SELECT * FROM ai_provider_configs WHERE user_id = 'user-a'"), before);
    }
};

CORVADI_TEST(AiProviderConfigRepositoryTest)
#include "ai_provider_config_repository_test.moc"
