/*
 * Exercises the per-platform publication editors without any user interface: an item is filled in,
 * the editors are changed as a user would change them, and the resulting save inputs, questions
 * and errors are read back. Time comes from a fake clock and answers come through a confirmation
 * host that the test finishes itself, so nothing waits for a person or the real time. Opening
 * links is tested apart from the editors, with a recording opener registered on a QML engine.
 * Table-driven tests pair a _data slot with the slot of the same name, which runs once per row.
 */
#include "content_sections_fixture.h"
#include "core/platform/plugin_registry.h"
#include "core/view_model/confirmation_host.h"
#include "features/content/presentation/content_date_format.h"
#include "features/content/presentation/original_link.h"
#include "features/content/presentation/original_link_opener.h"
#include "features/content/presentation/publication_editors.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

// 2025-03-07 01:30 UTC.
const Instant storedActual = instant::fromDateTime(QDateTime(QDate(2025, 3, 7), QTime(1, 30), Qt::UTC));
// Four days before storedActual, so a time filled in from the clock cannot be mistaken for one
// that came from the stored publication.
const Instant present = instant::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::UTC));

// The id derives from the platform alone, so two publications on one platform share an id and
// differ only in the fields a test sets.
PlatformPublication publicationOn(ContentPlatform platform)
{
    PlatformPublication publication;
    publication.id = QStringLiteral("pub-") + labelOf(platform);
    publication.platform = platform;
    return publication;
}

// Members are initialised in declaration order, and the editors are built from the clock and the
// confirmation host, so those two must stay above them.
struct EditorsUnderTest {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(present);
    ConfirmationHost confirmation;
    PublicationEditors editors{confirmation, clock};

    // Returns a reference into the editors, so changes made through it show up in what the editors
    // later validate and save.
    PublicationEditorState& douyin() { return editors.editor(ContentPlatform::douyin); }

    // Switches the editor off, confirming the question when it asks one.
    void switchOffConfirmed(PublicationEditorState& editor)
    {
        // The spy has to exist before switchOff(), because it records only signals emitted after
        // its creation.
        QSignalSpy asked(&confirmation, &DialogHostBase::opened);
        editor.switchOff();
        if (!asked.isEmpty()) {
            confirmation.finish(true);
        }
        // Waits with the event loop running, since the editor may go off only after the answer has
        // been delivered. The macro returns on failure, which is why this helper returns void.
        QTRY_VERIFY(!editor.isEnabled());
    }

    // Douyin published with a planned time only.
    PublicationEditorState& plannedDouyin()
    {
        // Reuses the storedActual moment as the planned time and leaves the actual time unset,
        // which is the starting point for seeing the clock's time filled in.
        ContentItem item;
        PlatformPublication planned = publicationOn(ContentPlatform::douyin);
        planned.plannedPublishTime = storedActual;
        item.publications = {planned};
        editors.fill(item);
        return douyin();
    }
};

// Builds expected text with the same formatter the editors' texts are compared against, so such a
// comparison checks the zone conversion and not the layout. Literal strings elsewhere pin the
// layout.
QString localText(int year, int month, int day, int hour, int minute)
{
    return formatContentDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime));
}

} // namespace

// The publication editors of the content item's page: filling, switching, status, times and links.
class PublicationEditorsTest : public QObject {
    Q_OBJECT

private slots:
    // Follows a stored item through filling, display and save inputs, then fills again with an
    // empty item.
    void fillsEachPlatformFromItsFirstPublication()
    {
        EditorsUnderTest test;
        ContentItem item;
        PlatformPublication bilibili = publicationOn(ContentPlatform::bilibili);
        bilibili.publicationStatus = PublicationStatus::published;
        bilibili.actualPublishTime = storedActual;
        bilibili.originalUrl = QStringLiteral("https://b23.tv/x");
        bilibili.platformPostId = QStringLiteral("BV1");
        // A second record for the same platform, with a different link, makes it visible which of
        // the two is shown.
        PlatformPublication secondBilibili = publicationOn(ContentPlatform::bilibili);
        secondBilibili.originalUrl = QStringLiteral("https://other");
        item.publications = {bilibili, secondBilibili, publicationOn(ContentPlatform::xiaohongshu)};
        test.editors.fill(item);

        // There is an editor for each of the four platforms, including the two that have no
        // publication in this item.
        QCOMPARE(test.editors.editorObjects().size(), 4);
        const PublicationEditorState& shown = test.editors.editor(ContentPlatform::bilibili);
        QVERIFY(shown.isEnabled());
        QCOMPARE(shown.status(), PublicationStatus::published);
        QCOMPARE(shown.link(), QStringLiteral("https://b23.tv/x"));
        QVERIFY(test.editors.editor(ContentPlatform::xiaohongshu).isEnabled());
        // A platform without a publication is switched off and shows defaults: planned, with an
        // empty link.
        const PublicationEditorState& missing = test.editors.editor(ContentPlatform::wechatChannels);
        QVERIFY(!missing.isEnabled());
        QCOMPARE(missing.status(), PublicationStatus::planned);
        QCOMPARE(missing.link(), QString());

        // Only switched-on platforms are saved, in the canonical order, with the carried post id.
        const QList<PlatformPublicationInput> inputs = test.editors.inputs();
        QCOMPARE(inputs.size(), 2);
        // The item lists bilibili before xiaohongshu, but the inputs come out the other way round,
        // so the order follows the platforms and not the stored records.
        QCOMPARE(inputs.at(0).platform, ContentPlatform::xiaohongshu);
        QCOMPARE(inputs.at(1).platform, ContentPlatform::bilibili);
        QCOMPARE(inputs.at(1).actualPublishTime, std::optional(storedActual));
        QCOMPARE(inputs.at(1).platformPostId, std::optional(QStringLiteral("BV1")));
        QCOMPARE(inputs.at(1).status, PublicationStatus::published);

        // A refill from another item drops what the last one showed.
        test.editors.fill(ContentItem());
        QVERIFY(test.editors.inputs().isEmpty());
        // The editor is off by now, so the inputs cannot reveal a leftover time; it has to be read
        // from the field itself.
        QVERIFY(!test.editors.editor(ContentPlatform::bilibili).actualTime()->hasValue());
    }

    // The padding is kept on purpose. Link validation and opening both accept surrounding blanks,
    // but saving does not trim them.
    void theLinkIsSavedAsTyped()
    {
        EditorsUnderTest test;
        // Switched on first, since an editor that is off contributes no input and at(0) would be
        // out of range.
        test.douyin().switchOn();
        test.douyin().setLink(QStringLiteral("  https://v.douyin.com/a  "));
        QCOMPARE(test.editors.inputs().at(0).originalUrl, std::optional(QStringLiteral("  https://v.douyin.com/a  ")));
    }

    // Each row also gets a planned time in the test body, so the rows that do not ask show that a
    // planned time is no reason to ask.
    void switchingOffAsksOnlyForProtectedData_data()
    {
        QTest::addColumn<bool>("actualTime");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("postId");
        QTest::addColumn<bool>("asks");
        QTest::newRow("planned time only") << false << QString() << QString() << false;
        // Blank text counts as no data, for the link here and for the post id in the next row.
        QTest::newRow("blank link") << false << QStringLiteral("   ") << QString() << false;
        QTest::newRow("blank post id") << false << QString() << QStringLiteral(" ") << false;
        QTest::newRow("actual time") << true << QString() << QString() << true;
        QTest::newRow("link") << false << QStringLiteral("https://x.y") << QString() << true;
        // The post id counts by itself, with neither a link nor an actual time beside it.
        QTest::newRow("post id only") << false << QString() << QStringLiteral("7300") << true;
    }

    // Checks that the predicate, the question and the resulting state agree for every row.
    void switchingOffAsksOnlyForProtectedData()
    {
        QFETCH(bool, actualTime);
        QFETCH(QString, link);
        QFETCH(QString, postId);
        QFETCH(bool, asks);
        EditorsUnderTest test;
        ContentItem item;
        PlatformPublication stored = publicationOn(ContentPlatform::douyin);
        stored.plannedPublishTime = storedActual;
        if (actualTime) {
            stored.actualPublishTime = storedActual;
        }
        stored.platformPostId = postId;
        stored.originalUrl = link;
        item.publications = {stored};
        test.editors.fill(item);
        PublicationEditorState& editor = test.douyin();

        QCOMPARE(editor.hasProtectedPublicationData(), asks);
        QSignalSpy asked(&test.confirmation, &DialogHostBase::opened);
        editor.switchOff();
        QCOMPARE(asked.count(), asks ? 1 : 0);
        // Without a question the editor is off as soon as switchOff() returns. With one it stays
        // on until the answer arrives, so at this point being enabled equals having asked.
        QCOMPARE(editor.isEnabled(), asks);
        if (asks) {
            // The question on display must be the editor's own, not a generic one.
            QCOMPARE(test.confirmation.question(), editor.deleteQuestion());
            test.confirmation.finish(true);
            QTRY_VERIFY(!editor.isEnabled());
        }
        QVERIFY(!editor.isEnabled());
        QVERIFY(test.editors.inputs().isEmpty());
    }

    // The question can be built from an editor that was never filled. Its text names the actual
    // time, the link and the post id as what would be lost, the same three that count as protected
    // data.
    void theSwitchOffQuestionNamesThePlatform()
    {
        EditorsUnderTest test;
        const Confirmation question = test.editors.editor(ContentPlatform::bilibili).deleteQuestion();
        QCOMPARE(question.title, QStringLiteral("删除Bilibili发布记录？"));
        QCOMPARE(question.message, QStringLiteral("这条发布记录包含实际发布时间、原始链接或平台贴文 ID。删除后无法恢复。"));
        QCOMPARE(question.confirmText, QStringLiteral("确认删除"));
        QVERIFY(question.destructive);
    }

    // Off and on again before a save: the editor shows what it held.
    void switchingOffKeepsTheValues()
    {
        EditorsUnderTest test;
        PublicationEditorState& editor = test.plannedDouyin();
        // The link turns the data into protected data, so switching off now asks and the helper
        // has to confirm. Even a confirmed deletion leaves the values in the editor.
        editor.setLink(QStringLiteral("https://v.douyin.com/a"));
        test.switchOffConfirmed(editor);
        editor.switchOn();
        QCOMPARE(editor.link(), QStringLiteral("https://v.douyin.com/a"));
        QCOMPARE(editor.plannedTime()->value(), std::optional(storedActual));
    }

    // Choosing published supplies the current time only when there is no actual time yet; a time
    // already present wins, whether it was filled in automatically or picked.
    void publishedFillsAMissingActualTimeOnly()
    {
        EditorsUnderTest test;
        PublicationEditorState& editor = test.plannedDouyin();
        QSignalSpy changed(&editor, &PublicationEditorState::changed);
        editor.chooseStatus(int(PublicationStatus::published));
        QCOMPARE(editor.status(), PublicationStatus::published);
        QCOMPARE(editor.actualTime()->value(), std::optional(present));
        // Status and actual time both change in this one choice, yet listeners are notified once.
        QCOMPARE(changed.count(), 1);

        // Chosen again later, the time stays.
        test.clock->advance(std::chrono::hours(5));
        editor.chooseStatus(int(PublicationStatus::cancelled));
        editor.chooseStatus(int(PublicationStatus::published));
        QCOMPARE(editor.actualTime()->value(), std::optional(present));

        // A stored actual time stays too; an unknown value changes nothing.
        editor.actualTime()->pick(QStringLiteral("2025-01-02"), 8, 0);
        // Read back instead of written out, because 08:00 local time is a different instant in
        // each time zone.
        const std::optional<Instant> picked = editor.actualTime()->value();
        editor.chooseStatus(int(PublicationStatus::planned));
        editor.chooseStatus(int(PublicationStatus::published));
        // The method takes a plain int, so values outside the enumeration can reach it. Both ends
        // are tried, and the status must remain published.
        editor.chooseStatus(7);
        editor.chooseStatus(-1);
        QCOMPARE(editor.actualTime()->value(), picked);
        QCOMPARE(editor.status(), PublicationStatus::published);
    }

    // The valid column applies to an editor that is switched on; when it is off, every row passes.
    void linksAreCheckedOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("valid");
        // A link is optional, so empty and blank text are valid and do not hold up a save.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks") << QStringLiteral("   ") << true;
        QTest::newRow("https with path") << QStringLiteral("https://www.xiaohongshu.com/explore/1") << true;
        QTest::newRow("capital scheme") << QStringLiteral("HTTPS://Example.com/a") << true;
        QTest::newRow("http, padded") << QStringLiteral("  http://a.b  ") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://files.example.com/a") << false;
        // A scheme is required: an address typed without http or https is refused, not completed.
        QTest::newRow("bare host") << QStringLiteral("www.douyin.com/video/1") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        // The blank sits inside the host, so unlike outer padding it cannot be trimmed away.
        QTest::newRow("unparsable") << QStringLiteral("https://exa mple.com") << false;
    }

    // Takes one editor through off, on and off again with the same link, validating at each stage.
    void linksAreCheckedOnlyWhenSwitchedOn()
    {
        QFETCH(QString, link);
        QFETCH(bool, valid);
        EditorsUnderTest test;
        PublicationEditorState& editor = test.douyin();
        // The link can be set while the editor is off; it is held there and judged once the editor
        // is on.
        editor.setLink(link);
        QVERIFY(test.editors.validateLinks());
        QCOMPARE(editor.linkError(), QString());

        editor.switchOn();
        // Validation also stores the error on the editor, so the error text is meaningful only
        // after this call.
        QCOMPARE(test.editors.validateLinks(), valid);
        QCOMPARE(editor.linkError(), valid ? QString() : QStringLiteral("请输入有效的 http/https 链接"));

        // Switched off, the platform is no part of the save and shows no error.
        test.switchOffConfirmed(editor);
        QVERIFY(test.editors.validateLinks());
        QCOMPARE(editor.linkError(), QString());
    }

    // Only a web address with a host is ever opened; anything else stays text.
    void onlyWebAddressesOpen_data()
    {
        // An empty opened column means the link must be refused. Otherwise it holds the exact
        // address the opener should receive.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << QStringLiteral(" https://v.douyin.com/a ") << QStringLiteral("https://v.douyin.com/a");
        // QUrl lowercases the scheme when parsing, so the opener receives http although HTTP was
        // typed.
        QTest::newRow("capital http") << QStringLiteral("HTTP://a.b/c") << QStringLiteral("http://a.b/c");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("custom scheme") << QStringLiteral("ostrel://callback?code=1") << QString();
        QTest::newRow("smb") << QStringLiteral("smb://host/share") << QString();
        QTest::newRow("no scheme") << QStringLiteral("www.douyin.com") << QString();
        // The scheme is acceptable, but without "//" the rest is only a path, so the scheme alone
        // does not decide.
        QTest::newRow("no host") << QStringLiteral("https:relative/path") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    // Compares the static check, the return value of open() and what actually reached the opener,
    // so the three cannot drift apart.
    void onlyWebAddressesOpen()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        QQmlEngine engine;
        auto browser = std::make_unique<RecordingOpener>();
        // The reference is taken before ownership moves into the registry. The object itself stays
        // where it is on the heap, so the test can still read what was recorded.
        RecordingOpener& seen = *browser;
        PluginRegistry::of(engine).registerUrlOpener(std::move(browser));
        OriginalLinkOpener opener(PluginRegistry::of(engine));

        QCOMPARE(OriginalLinkOpener::canOpen(link), !opened.isEmpty());
        QCOMPARE(opener.open(link), !opened.isEmpty());
        // Compares the entire list, so a second call or a call for a refused link would fail as
        // well.
        QCOMPARE(seen.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    // The address is one that would otherwise open; with no opener registered, open() reports
    // false instead of failing.
    void withoutABrowserNothingOpens()
    {
        QQmlEngine engine;
        OriginalLinkOpener opener(PluginRegistry::of(engine));
        QVERIFY(!opener.open(QStringLiteral("https://a.b")));
    }

    // Times show and are picked in the device's local time (the suite runs under several zones).
    void timesAreLocal()
    {
        EditorsUnderTest test;
        ContentItem item;
        PlatformPublication stored = publicationOn(ContentPlatform::douyin);
        stored.actualPublishTime = storedActual;
        item.publications = {stored};
        test.editors.fill(item);
        PublicationTimeField& actual = *test.douyin().actualTime();
        PublicationTimeField& planned = *test.douyin().plannedTime();

        // The expected values are computed from the same instant with Qt's own conversion, so they
        // hold in whichever zone the test runs. 01:30 UTC can even fall on the previous day.
        const QDateTime local = instant::toUtcDateTime(storedActual).toLocalTime();
        QCOMPARE(actual.text(), localText(local.date().year(), local.date().month(), local.date().day(),
                                          local.time().hour(), local.time().minute()));
        // A field that has a value opens its picker at that value.
        QCOMPARE(actual.pickerStart().value(QStringLiteral("date")).toString(), local.date().toString(Qt::ISODate));
        QCOMPARE(actual.pickerStart().value(QStringLiteral("hour")).toInt(), local.time().hour());
        QCOMPARE(planned.text(), QStringLiteral("未设置"));
        const QDateTime now = instant::toUtcDateTime(present).toLocalTime();
        // An empty field opens its picker at the clock's current time, while its text still says
        // that nothing is set.
        QCOMPARE(planned.pickerStart().value(QStringLiteral("date")).toString(), now.date().toString(Qt::ISODate));
        QCOMPARE(planned.pickerStart().value(QStringLiteral("minute")).toInt(), now.time().minute());

        planned.pick(QStringLiteral("2025-03-07"), 9, 5);
        QCOMPARE(planned.text(), QStringLiteral("2025-03-07 09:05"));
        // The picked wall-clock time is stored as an instant: 09:05 is read as local time and
        // compared after both sides are converted to UTC.
        QCOMPARE(instant::toUtcDateTime(*planned.value()),
                 QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::LocalTime).toUTC());
        // An unreadable date and an hour of 24, just past the last valid 23, are both ignored.
        // Neither clears the field nor rolls over into the next day.
        planned.pick(QStringLiteral("not a day"), 9, 5);
        planned.pick(QStringLiteral("2025-03-08"), 24, 0);
        QCOMPARE(planned.text(), QStringLiteral("2025-03-07 09:05"));
        planned.clear();
        QVERIFY(!planned.hasValue());
        QCOMPARE(planned.text(), QStringLiteral("未设置"));
    }

    // The month and day are padded to two digits but the year is not: 812 stays three digits
    // instead of becoming 0812.
    void datesAreWrittenByTheirOwnFields()
    {
        QCOMPARE(formatContentDate(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
        QCOMPARE(formatContentDate(QDate(812, 11, 30)), QStringLiteral("812-11-30"));
    }
};

CORVADI_TEST(PublicationEditorsTest)

#include "publication_editors_test.moc"
