/*
 * Checks how a recording session is read from a loosely typed map and written back to one. A
 * script with visible text is required; the other fields fall back to a default when they are
 * missing or have the wrong type. Most cases start from validMap() and change a single key through
 * withValue(), so a different result can only come from that key. The time is passed to fromMap(),
 * which lets whole sessions be compared exactly.
 */
#include "features/content/recording/model/recording_session_input.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QTest>

#include <limits>

namespace {

const Instant now = TestProfile::defaultStart();

// The settings differ from the defaults, for example font size 48 against 40, so a fallback cannot
// pass for a value that was read. The script has spaces and a newline around it to show that they
// are kept.
QVariantMap validMap()
{
    return {{"contentId", "c1"},        {"contentTitle", "第一期"}, {"scriptSnapshot", "  第一句。\n"},
            {"fontSize", 48.0},         {"scrollSpeed", 60.0},    {"lineHeight", 1.8},
            {"textWidth", 0.7},         {"verticalPosition", 0.3}, {"overlayOpacity", 0.5}};
}

// An invalid QVariant removes the key, so rows that pass QVariant() test a missing key, not a key
// with a null value.
QVariantMap withValue(const QString& key, const QVariant& value)
{
    QVariantMap map = validMap();
    if (value.isValid()) {
        map.insert(key, value);
    } else {
        map.remove(key);
    }
    return map;
}

} // namespace

class RecordingSessionInputTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAScriptThereIsNoSession_data()
    {
        QTest::addColumn<QVariant>("value");
        // The map is wrapped in a QVariant because the column must also hold input that is no map
        // at all, as in the last two rows.
        QTest::newRow("blank script") << QVariant(withValue("scriptSnapshot", QStringLiteral(" \n \t")));
        QTest::newRow("no script") << QVariant(withValue("scriptSnapshot", QVariant()));
        QTest::newRow("script as a number") << QVariant(withValue("scriptSnapshot", 12));
        // The list holds a complete map, yet it is not unwrapped: the input itself has to be the
        // map.
        QTest::newRow("a list") << QVariant(QVariantList{validMap()});
        QTest::newRow("null") << QVariant();
    }

    void withoutAScriptThereIsNoSession()
    {
        QFETCH(QVariant, value);
        QVERIFY(!RecordingSessionInput::fromMap(value, now));
    }

    void idAndTitleAreReadByTypeWithFallbacks_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("as sent") << validMap() << "c1" << "第一期";
        // Blank is judged without the spaces, but a title that has text keeps them.
        QTest::newRow("padded title kept") << withValue("contentTitle", " 口播 ") << "c1" << " 口播 ";
        QTest::newRow("blank title") << withValue("contentTitle", "  ") << "c1" << "提词器";
        QTest::newRow("title as a number") << withValue("contentTitle", 7) << "c1" << "提词器";
        QTest::newRow("id missing") << withValue("contentId", QVariant()) << "" << "第一期";
        // The number is not turned into "42". A missing or mistyped id still gives a session, with
        // an empty id.
        QTest::newRow("id as a number") << withValue("contentId", 42) << "" << "第一期";
    }

    void idAndTitleAreReadByTypeWithFallbacks()
    {
        QFETCH(QVariantMap, map);
        QFETCH(QString, id);
        QFETCH(QString, title);
        const auto session = RecordingSessionInput::fromMap(map, now);
        QVERIFY(session);
        QCOMPARE(session->contentId, id);
        QCOMPARE(session->contentTitle, title);
        QCOMPARE(session->scriptSnapshot, QStringLiteral("  第一句。\n"));
    }

    // A number of any kind is taken as it is, out of range too; anything else, NaN and the
    // infinities included, gives the default.
    void settingsAreNumbersOrTheirDefaults_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << QVariant(40) << 40.0;
        QTest::newRow("64-bit integer") << QVariant(qint64(52)) << 52.0;
        QTest::newRow("out of range") << QVariant(200.0) << 200.0;
        // QVariant itself could convert this string to 60 and the boolean below to 1. The reader
        // goes by the stored type instead, so both give the default of 40.
        QTest::newRow("digits in a string") << QVariant(QStringLiteral("60")) << 40.0;
        QTest::newRow("boolean") << QVariant(true) << 40.0;
        QTest::newRow("missing") << QVariant() << 40.0;
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 40.0;
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << 40.0;
        QTest::newRow("minus infinity") << QVariant(-std::numeric_limits<double>::infinity()) << 40.0;
    }

    void settingsAreNumbersOrTheirDefaults()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        // Dereferenced without a check because validMap() has a script, and no font size, however
        // odd, may prevent the session.
        QCOMPARE(RecordingSessionInput::fromMap(withValue("fontSize", value), now)->preferences.fontSize, expected);
    }

    void everySettingHasItsOwnDefault()
    {
        const QVariantMap onlyScript{{"scriptSnapshot", "稿"}};
        const auto session = RecordingSessionInput::fromMap(onlyScript, now);
        // The owner is the fixed text "session" and the time is the one passed in; the rest must
        // equal the struct's own default values.
        QCOMPARE(session->preferences, (TeleprompterPreferences{.userId = "session", .updatedAt = now}));
    }

    // The map carries the id, title, script and the six settings in a fixed order; the owner,
    // countdown and time stay behind and come back as the session's own.
    void theMapFormRoundTrips()
    {
        // The owner, the countdown of 10 and the empty time differ from what fromMap() fills in,
        // so the comparison at the end would show if the map carried them.
        RecordingSessionInput input{"c9", "标题", " 稿\n",
                                    TeleprompterPreferences{"user-a", 30, 50, 2.0, 0.5, 0.9, 0.2, 10, {}}};
        const QVariantMap map = input.toMap();
        // QVariantMap sorts its keys, so this order is alphabetical and does not depend on the
        // order of insertion.
        QCOMPARE(map.keys(), (QStringList{"contentId", "contentTitle", "fontSize", "lineHeight", "overlayOpacity",
                                          "scriptSnapshot", "scrollSpeed", "textWidth", "verticalPosition"}));
        // The size was given as the integer 30 but must leave as a double.
        QCOMPARE(map.value("fontSize").typeId(), int(QMetaType::Double));

        RecordingSessionInput expected = input;
        expected.preferences.userId = QStringLiteral("session");
        // The countdown comes back as the default of 3 in place of the 10 above.
        expected.preferences.countdownSeconds = 3;
        expected.preferences.updatedAt = now;
        QCOMPARE(RecordingSessionInput::fromMap(map, now), std::optional(expected));
    }
};

CORVADI_TEST(RecordingSessionInputTest)
#include "recording_session_input_test.moc"
