/*
 * Pins down the ids the program creates: the bit layout and accepted time range of version 7
 * UUIDs, the strict recognition of their text, and the choice between a UUID and a readable local
 * id. That choice hangs on the user id, which usesCloudIdentity judges and createScopedId follows.
 * Since part of a UUID differs from call to call, the tests compare only its time digits, while
 * local ids are compared whole.
 */
#include "core/id/uuid_v7.h"
#include "core/utils/errors.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

class UuidV7Test : public QObject {
    Q_OBJECT

private slots:
    // At the epoch the 48 time bits are zero, which leaves twelve zero digits followed by the
    // version digit 7.
    void layoutOfTheEpoch()
    {
        const QString id = createUuidV7(Instant{});
        QVERIFY(id.startsWith(QLatin1String("00000000-0000-7")));
        QVERIFY(isUuidV7(id));
    }

    void versionAndVariantOfManyIds()
    {
        for (int i = 0; i < 200; ++i) {
            const QString id = createUuidV7();
            QCOMPARE(id.size(), 36);
            // With groups of 8 and 4 digits and two hyphens in front, the version digit stands at
            // 8 + 1 + 4 + 1 = 14. The variant digit follows one group later, at 19, and its top
            // bits 10 allow only 8, 9, a or b.
            QCOMPARE(id.at(14), u'7');
            QVERIFY2(QStringLiteral("89ab").contains(id.at(19)), qPrintable(id));
            QVERIFY(isUuidV7(id));
        }
    }

    void timePartIsBigEndianMilliseconds()
    {
        // 0x0123456789AB ms, with sub-millisecond digits that must be dropped.
        const Instant time = Instant(0x0123456789ABms) + 999us;
        QVERIFY(createUuidV7(time).startsWith(QLatin1String("01234567-89ab-7")));
    }

    void sameMillisecondSharesTimeDigitsOnly()
    {
        const Instant time = Instant(1'741'000'000'123ms);
        const QString first = createUuidV7(time);
        const QString second = createUuidV7(time);
        // Thirteen characters are the twelve time digits and the hyphen between them; the rest
        // must differ even within the same millisecond.
        QCOMPARE(first.left(13), second.left(13));
        QVERIFY(first != second);
    }

    void outOfRangeTimes_data()
    {
        QTest::addColumn<qint64>("microseconds");
        // Cutting -1 µs down to whole milliseconds would give 0, a valid time, so the sign has to
        // count before the precision is dropped.
        QTest::newRow("one microsecond before the epoch") << qint64(-1);
        // The first millisecond that no longer fits into 48 bits, times 1000 for microseconds; the
        // product still fits well into a qint64.
        QTest::newRow("2^48 milliseconds") << (qint64(1) << 48) * 1000;
    }

    void outOfRangeTimes()
    {
        QFETCH(qint64, microseconds);
        try {
            createUuidV7(instant::fromMicroseconds(microseconds));
            QFAIL("expected an argument error");
        } catch (const ArgumentError& error) {
            // The error must name the argument and carry the refused value, not just a message.
            QCOMPARE(error.name(), QStringLiteral("time"));
            QCOMPARE(error.message(), QStringLiteral("UUIDv7 time is out of range."));
            QVERIFY(error.value().isValid());
        }
    }

    void lastRepresentableMillisecondIsAccepted()
    {
        // 2^48 - 1 fills all twelve time digits with f. One millisecond more is the refused row of
        // outOfRangeTimes.
        QVERIFY(createUuidV7(Instant(std::chrono::milliseconds((qint64(1) << 48) - 1)))
                    .startsWith(QLatin1String("ffffffff-ffff-7")));
    }

    void recognition_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("expected");
        QTest::newRow("valid") << "0192f3a4-5b6c-7d8e-9f01-23456789abcd" << true;
        QTest::newRow("variant b") << "0192f3a4-5b6c-7d8e-bf01-23456789abcd" << true;
        QTest::newRow("upper case") << "0192F3A4-5B6C-7D8E-9F01-23456789ABCD" << false;
        QTest::newRow("version 4") << "0192f3a4-5b6c-4d8e-9f01-23456789abcd" << false;
        QTest::newRow("variant c") << "0192f3a4-5b6c-7d8e-cf01-23456789abcd" << false;
        // A regular expression ending in $ would accept this one, because $ also matches before a
        // final line break.
        QTest::newRow("trailing line break") << "0192f3a4-5b6c-7d8e-9f01-23456789abcd\n" << false;
        QTest::newRow("leading line break") << "\n0192f3a4-5b6c-7d8e-9f01-23456789abcd" << false;
        QTest::newRow("local id") << "local-task-1741000000123456" << false;
        QTest::newRow("empty") << "" << false;
    }

    void recognition()
    {
        QFETCH(QString, id);
        QFETCH(bool, expected);
        QCOMPARE(isUuidV7(id), expected);
    }

    void scopedIds_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<std::optional<int>>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local user") << "local-user-a" << std::optional<int>() << "local-task-1741000000123456";
        // Index 0 still adds a suffix: having an index is different from its value being zero.
        QTest::newRow("local user, index 0") << "local-user-b" << std::optional<int>(0)
                                             << "local-task-1741000000123456-0";
        QTest::newRow("local user, index 2") << "local-user-a" << std::optional<int>(2)
                                             << "local-task-1741000000123456-2";
    }

    void scopedIds()
    {
        QFETCH(QString, userId);
        QFETCH(std::optional<int>, index);
        QFETCH(QString, expected);
        // The digits of this time reappear in the expected local ids, so microseconds are kept
        // there, unlike in a UUID.
        const Instant time = instant::fromMicroseconds(1'741'000'000'123'456);
        QCOMPARE(createScopedId(userId, QStringLiteral("local-task"), time, index), expected);
    }

    void scopedIdOfACloudUserIsAUuidIgnoringTheIndex()
    {
        const Instant time = instant::fromMicroseconds(1'741'000'000'123'456);
        // The index 3 and the prefix leave no trace in the result, which has to pass as a plain
        // UUID.
        const QString id = createScopedId(QStringLiteral("cloud-user"), QStringLiteral("local-task"), time, 3);
        QVERIFY(isUuidV7(id));
        QCOMPARE(id.left(13), createUuidV7(time).left(13));
    }

    void localTimeAndUtcGiveTheSameIds()
    {
        const QDateTime utc(QDate(2025, 3, 1), QTime(12, 0, 0, 5), Qt::UTC);
        const Instant fromLocal = instant::fromDateTime(utc.toLocalTime());
        const Instant fromUtc = instant::fromDateTime(utc);
        QCOMPARE(createUuidV7(fromLocal).left(13), createUuidV7(fromUtc).left(13));
        // A local id has no random part, so the whole text can be compared, not just the time
        // digits.
        QCOMPARE(createScopedId(QStringLiteral("local-user-a"), QStringLiteral("local-task"), fromLocal),
                 createScopedId(QStringLiteral("local-user-a"), QStringLiteral("local-task"), fromUtc));
    }

    void cloudIdentity_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("cloud");
        QTest::newRow("local a") << "local-user-a" << false;
        QTest::newRow("local b") << "local-user-b" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("cloud") << "0192f3a4-5b6c-7d8e-9f01-23456789abcd" << true;
        // Local ids are matched whole, not by prefix: local-user-c counts as a cloud user, and so
        // does an empty id.
        QTest::newRow("similar") << "local-user-c" << true;
    }

    void cloudIdentity()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cloud);
        QCOMPARE(usesCloudIdentity(userId), cloud);
    }
};

CORVADI_TEST(UuidV7Test)
#include "uuid_v7_test.moc"
