/*
 * Checks how an account's display name and avatar label are derived from its e-mail and name, and
 * how the session adopts, clears and reads users. The session runs over the in-memory repository,
 * which records the upserts and can be told to fail. A signal spy counts the change notifications,
 * so the tests fix not only the resulting user but also how often listeners are told.
 */
#include "core/utils/errors.h"
#include "features/auth/model/account_label.h"
#include "features/auth/provider/user_session.h"
#include "memory_user_repository.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

class UserSessionTest : public QObject {
    Q_OBJECT

private slots:
    void accountLabels_data()
    {
        QTest::addColumn<QVariant>("email");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("avatarLabel");
        // An invalid QVariant means that the value is absent, which is a different input from a
        // blank string, though both lead to the same fallback.
        const QVariant none;
        // The e-mail wins over the name and is trimmed before use, so the avatar label is `a` and
        // not a blank.
        QTest::newRow("e-mail with blanks") << QVariant("  ada@example.com \n") << QVariant("Ada") << "ada@example.com"
                                            << "a";
        QTest::newRow("upper-case e-mail keeps its case") << QVariant("Zed@example.com") << none << "Zed@example.com"
                                                          << "Z";
        QTest::newRow("Chinese name, no e-mail") << none << QVariant("  张三 ") << "张三" << "张";
        // Nothing stands before the @, so the avatar label is the fixed fallback. The name is not
        // consulted, because the e-mail is still the one displayed.
        QTest::newRow("e-mail starting with @") << QVariant("@example.com") << QVariant("Ada") << "@example.com"
                                                << "账";
        QTest::newRow("both none") << none << none << "账号" << "账";
        QTest::newRow("both blank") << QVariant(" ") << QVariant("\t") << "账号" << "账";
        QTest::newRow("e-mail without @") << QVariant("ada") << none << "ada" << "a";
        // This character takes two UTF-16 units. Taking the first QChar would give half of it, so
        // the label has to be cut by code point.
        QTest::newRow("character outside the basic plane")
            << none << QVariant(QString::fromUcs4(U"\U00020BB7野家")) << QString::fromUcs4(U"\U00020BB7野家")
            << QString::fromUcs4(U"\U00020BB7");
        QTest::newRow("emoji before @") << QVariant(QString::fromUcs4(U"\U0001F600x@example.com")) << none
                                        << QString::fromUcs4(U"\U0001F600x@example.com") << QString::fromUcs4(U"\U0001F600");
        // A high surrogate with no partner is not a character: the label becomes U+FFFD, while the
        // display name keeps the text as it came.
        QTest::newRow("unpaired surrogate is never cut in half") << none << QVariant(QString(QChar(0xD83D)) + "x")
                                                                 << QString(QChar(0xD83D)) + "x" << QString(QChar(0xFFFD));
    }

    void accountLabels()
    {
        QFETCH(QVariant, email);
        QFETCH(QVariant, name);
        QFETCH(QString, displayName);
        QFETCH(QString, avatarLabel);
        // Turns the table's invalid values into nullopt; calling toString alone would make them
        // empty strings and lose the difference.
        const auto optional = [](const QVariant& value) {
            return value.isValid() ? std::optional(value.toString()) : std::nullopt;
        };
        const AccountLabel label = AccountLabel::fromUserInfo(optional(email), optional(name));
        QCOMPARE(label.displayName, displayName);
        QCOMPARE(label.avatarLabel, avatarLabel);
    }

    void adoptStoresThenNotifiesOnce()
    {
        MemoryUserRepository repository;
        UserSession session(repository);
        // Created before the first adoption, because a spy counts only what is emitted after it is
        // attached.
        QSignalSpy changed(&session, &UserSession::changed);
        QVERIFY(!session.currentUser());

        const LocalUser ada{"user-1", "ada@example.com", "a"};
        await(session.adoptCloudUser(ada));
        QCOMPARE(session.currentUser(), std::optional(ada));
        QCOMPARE(session.requireCurrentUser(), ada);
        QCOMPARE(repository.upserts, QList<LocalUser>{ada});
        QCOMPARE(changed.size(), 1);

        // The same user again still notifies.
        await(session.adoptCloudUser(ada));
        QCOMPARE(changed.size(), 2);
    }

    void clearNotifiesEvenWhenEmpty()
    {
        MemoryUserRepository repository;
        UserSession session(repository);
        QSignalSpy changed(&session, &UserSession::changed);
        await(session.clear());
        QCOMPARE(changed.size(), 1);
        await(session.adoptCloudUser({"user-1", "Ada", "A"}));
        await(session.clear());
        QVERIFY(!session.currentUser());
        // One for the clear on an empty session, one for the adoption and one for the second
        // clear, which makes 3.
        QCOMPARE(changed.size(), 3);
    }

    void withoutAUserBusinessAccessIsAStateError()
    {
        MemoryUserRepository repository;
        UserSession session(repository);
        try {
            // Throws where currentUser would return an empty optional, so code that needs a user
            // cannot carry on without one. QFAIL is reached only if nothing was thrown.
            session.requireCurrentUser();
            QFAIL("no failure");
        } catch (const StateError& error) {
            QCOMPARE(error.message(), QStringLiteral("A current user is required for business data access."));
        }
    }

    void aFailedStoreKeepsTheCurrentUser()
    {
        MemoryUserRepository repository;
        UserSession session(repository);
        const LocalUser ada{"user-1", "Ada", "A"};
        await(session.adoptCloudUser(ada));
        // Attached after the first adoption, so that only a notification from the failing one
        // could show up.
        QSignalSpy changed(&session, &UserSession::changed);
        repository.failWrites = true;
        // The repository throws before it records anything. The session must therefore store first
        // and switch its user afterwards; in the other order user-2 would be current without
        // having been stored.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(session.adoptCloudUser({"user-2", "Bo", "B"})));
        QCOMPARE(session.currentUser(), std::optional(ada));
        QVERIFY(changed.isEmpty());
    }

    void persistedUserComesFromTheRepository()
    {
        MemoryUserRepository repository;
        UserSession session(repository);
        // An empty store is a normal answer and not a failure.
        QCOMPARE(await(session.persistedCloudUser()), std::nullopt);
        // Put straight into the repository, past the session, so the value read below can only
        // have come from the store.
        repository.persisted = LocalUser{"user-9", "Cy", "C"};
        QCOMPARE(await(session.persistedCloudUser()), repository.persisted);
        // Reading does not consume what is stored.
        QCOMPARE(await(session.persistedCloudUser()), repository.persisted);
    }
};

CORVADI_TEST(UserSessionTest)
#include "user_session_test.moc"
