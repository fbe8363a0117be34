/*
 * Checks what is done to a content draft: normalisation cleans its texts, topics and platforms,
 * validation lists what is wrong with it, and the fingerprint reduces it to a digest. The tests
 * change a fresh copy of one filled-in sample, so an outcome can be traced to that change; several
 * hand the change over as a function object in a data row. The last test compares the digest with
 * the SHA-256 of a JSON text written out here, which fixes the hashed format byte by byte.
 */
#include "features/content/ingestion/service/content_draft_fingerprint.h"
#include "features/content/ingestion/service/content_draft_normalization.h"
#include "features/content/ingestion/service/content_draft_validation.h"
#include "features/content/model/content_ingestion_result.h"
#include "support/test_runner.h"

#include <QCryptographicHash>
#include <QTest>

#include <functional>

using namespace content_draft_normalization;

namespace {

using Change = std::function<void(ContentDraft&)>;

// Passes validation as it stands, so each issue a row reports comes from its own change. Of the
// fields set here only sourceAgent has no value. The outer spaces of rawSourceText are there to
// show that normalisation leaves that field alone, and createdAt is 2024-05-03 00:00 UTC.
ContentDraft sampleDraft()
{
    return ContentDraft{
        .title = QStringLiteral("Kyoto at dawn"),
        .subtitle = QStringLiteral("Part 1"),
        .summary = QStringLiteral("Why we go"),
        .contentType = ContentType::shortVideo,
        .initialStage = ContentStage::idea,
        .hook = QStringLiteral("5 a.m."),
        .script = QStringLiteral("We wake up"),
        .visualPlan = QStringLiteral("Handheld"),
        .coverTitle = QStringLiteral("Dawn"),
        .coverSubtitle = QStringLiteral("Kyoto"),
        .topics = {QStringLiteral("travel"), QStringLiteral("旅行")},
        .targetPlatforms = {ContentPlatform::douyin, ContentPlatform::bilibili},
        .projectId = QStringLiteral("project-1"),
        .plannedRecordDate = QDate(2024, 5, 3),
        .notes = QStringLiteral("Bring a jacket"),
        .origin = ContentDraftOrigin{.sourceType = ContentSourceType::paste,
                                     .sourceName = QStringLiteral("粘贴导入"),
                                     .sourceAgent = std::nullopt,
                                     .originalUrl = QStringLiteral("https://example.com/post"),
                                     .rawSourceText = QStringLiteral("  raw text  "),
                                     .sourceRequestId = QStringLiteral("paste-1"),
                                     .createdAt = Instant(std::chrono::seconds(1'714'694'400))},
    };
}

// Builds a new sample on each call, so one row's change cannot leak into another.
ContentDraft changed(const Change& change)
{
    ContentDraft draft = sampleDraft();
    change(draft);
    return draft;
}

// Keeps the order of the issues, so comparing these lines checks the order as well as the content.
QStringList messagesOf(const QList<ContentDraftIssue>& issues)
{
    QStringList lines;
    for (const ContentDraftIssue& issue : issues) {
        lines << issue.field + QStringLiteral(": ") + issue.message;
    }
    return lines;
}

} // namespace

// Lets a std::function travel through QVariant as a test column. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

// What every draft goes through before content is made from it.
class ContentDraftTest : public QObject {
    Q_OBJECT

private slots:
    void topicsAreCleaned_data()
    {
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("cleaned");
        // " #AI " and "##AI" both come down to "AI", of which the first is kept. The empty text
        // and the lone "#" have nothing left and are dropped.
        QTest::newRow("hashes, spaces, repeats and empties")
            << QStringList{" #AI ", "##AI", "", "#", "Kyoto"} << QStringList{"AI", "Kyoto"};
        // "#" before a space is stripped before the trim: one topic, not " AI".
        QTest::newRow("a hash before a space") << QStringList{"# AI", "AI"} << QStringList{"AI"};
        // Only leading hashes are stripped, so one at the end or in the middle remains part of the
        // topic.
        QTest::newRow("hashes inside stay") << QStringList{"C#", "a#b"} << QStringList{"C#", "a#b"};
        QTest::newRow("letter case counts") << QStringList{"ai", "AI"} << QStringList{"ai", "AI"};
    }

    void topicsAreCleaned()
    {
        QFETCH(QStringList, topics);
        QFETCH(QStringList, cleaned);
        QCOMPARE(normalizeTopics(topics), cleaned);
        // The same cleaning has to happen inside normalizeDraft, not just when it is called by
        // itself.
        QCOMPARE(normalizeDraft(changed([&](ContentDraft& draft) { draft.topics = topics; })).topics, cleaned);
    }

    void textsPlatformsAndOriginAreNormalised()
    {
        const ContentDraft draft = normalizeDraft(changed([](ContentDraft& draft) {
            draft.title = QStringLiteral("  Kyoto  ");
            // Optional texts that hold nothing but white space become absent rather than empty,
            // here as well as for script and sourceName below.
            draft.subtitle = QStringLiteral("   ");
            draft.projectId = QStringLiteral(" project-1 ");
            // Both "\r\n" and a lone "\r" become "\n", and white space at either end of the whole
            // text is removed. The two spaces after "Line one" survive because lines are not
            // trimmed one by one.
            draft.summary = QStringLiteral("\r\n\r\nLine one  \r\nLine two\rLine three  \n\n");
            draft.script = QStringLiteral(" \r\n \n ");
            // Given in reverse, the platforms come out in a fixed order, douyin before bilibili,
            // instead of the order of choice.
            draft.targetPlatforms = {ContentPlatform::bilibili, ContentPlatform::douyin};
            draft.origin.sourceName = QStringLiteral(" ");
            draft.origin.sourceRequestId = QStringLiteral(" paste-1\n");
        }));
        QCOMPARE(draft.title, QStringLiteral("Kyoto"));
        QVERIFY(!draft.subtitle);
        QCOMPARE(draft.projectId, std::optional(QStringLiteral("project-1")));
        QCOMPARE(draft.summary, std::optional(QStringLiteral("Line one  \nLine two\nLine three")));
        QVERIFY(!draft.script);
        QCOMPARE(draft.targetPlatforms, (QList<ContentPlatform>{ContentPlatform::douyin, ContentPlatform::bilibili}));
        QVERIFY(!draft.origin.sourceName);
        QCOMPARE(draft.origin.sourceRequestId, std::optional(QStringLiteral("paste-1")));
        QCOMPARE(draft.origin.rawSourceText, std::optional(QStringLiteral("  raw text  ")));
        // Normalising a second time changes nothing, so a draft that has already been through it
        // can be passed in again.
        QCOMPARE(normalizeDraft(draft), draft);
    }

    // The drafts reach validation without being normalised, so validation itself has to recognise
    // that a title of two spaces is blank.
    void validationReportsEveryIssueInOrder_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("issues");
        QTest::newRow("valid") << Change([](ContentDraft&) {}) << QStringList();
        QTest::newRow("blank title and no platform")
            << Change([](ContentDraft& draft) {
                   draft.title = QStringLiteral("  ");
                   draft.targetPlatforms.clear();
               })
            << QStringList{"title: Content title cannot be empty.",
                           "targetPlatforms: At least one target platform is required."};
        // The sample has no sourceAgent, so switching the type is enough to miss it. The blank
        // request id counts as missing too, and both issues follow the one about the title.
        QTest::newRow("agent without name and request id, after the title")
            << Change([](ContentDraft& draft) {
                   draft.title.clear();
                   draft.origin.sourceType = ContentSourceType::agent;
                   draft.origin.sourceRequestId = QStringLiteral(" ");
               })
            << QStringList{"title: Content title cannot be empty.", "sourceAgent: Agent content requires a sourceAgent.",
                           "sourceRequestId: Agent content requires a sourceRequestId."};
        // The request id "paste-1" is already in the sample, so only the agent's name has to be
        // added.
        QTest::newRow("agent with both")
            << Change([](ContentDraft& draft) {
                   draft.origin.sourceType = ContentSourceType::agent;
                   draft.origin.sourceAgent = QStringLiteral("Claude");
               })
            << QStringList();
        const QString badUrl = QStringLiteral("originalUrl: originalUrl must be an absolute HTTP or HTTPS URL.");
        // Each address fails in its own way: a scheme that is not HTTP, no scheme, nothing after
        // the scheme, and an empty host before a path.
        for (const char* url : {"ftp://example.com/a", "example.com/a", "https://", "http:///path"}) {
            // The lambda runs after the loop has ended, so it captures url by value. The copied
            // pointer stays valid because it points to a string literal.
            QTest::addRow("url %s", url)
                << Change([url](ContentDraft& draft) { draft.origin.originalUrl = QLatin1String(url); })
                << QStringList{badUrl};
        }
        // The scheme is matched without regard to letter case.
        QTest::newRow("url with an upper-case scheme")
            << Change([](ContentDraft& draft) { draft.origin.originalUrl = QStringLiteral("HTTPS://example.com/a"); })
            << QStringList();
        // A blank address counts as none given, and an address is not required.
        QTest::newRow("blank url") << Change([](ContentDraft& draft) { draft.origin.originalUrl = QStringLiteral(" "); })
                                   << QStringList();
    }

    void validationReportsEveryIssueInOrder()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, issues);
        QCOMPARE(messagesOf(content_draft_validation::issuesOf(changed(change))), issues);
    }

    void failuresReadAsTheirMessages()
    {
        const ContentDraftValidationException refused(
            content_draft_validation::issuesOf(changed([](ContentDraft& draft) {
                draft.title.clear();
                draft.targetPlatforms.clear();
            })));
        // The messages are joined with "; " in the order of the issues, without the field names
        // that messagesOf puts in front.
        QCOMPARE(QString::fromUtf8(refused.what()),
                 QStringLiteral("Content title cannot be empty.; At least one target platform is required."));
        // The temporary exception lives until the end of the full expression, long enough for
        // fromUtf8 to copy its message.
        QCOMPARE(QString::fromUtf8(ContentIngestionConflictException(QStringLiteral("paste-1")).what()),
                 QStringLiteral("The sourceRequestId \"paste-1\" was already used for a different Content draft."));
    }

    // Rows marked true may differ between drafts that count as the same content; rows marked false
    // must lead to another digest.
    void theFingerprintCoversTheContentFieldsOnly_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("source name") << Change([](ContentDraft& d) { d.origin.sourceName = QStringLiteral("x"); }) << true;
        QTest::newRow("original url") << Change([](ContentDraft& d) { d.origin.originalUrl.reset(); }) << true;
        QTest::newRow("raw text") << Change([](ContentDraft& d) { d.origin.rawSourceText = QStringLiteral("x"); })
                                  << true;
        QTest::newRow("origin time") << Change([](ContentDraft& d) { d.origin.createdAt = Instant(); }) << true;
        // Swapping the platforms leaves the digest as it was, while swapping the topics below
        // changes it: the order of topics is content, that of platforms is not.
        QTest::newRow("platform order")
            << Change([](ContentDraft& d) { d.targetPlatforms = {ContentPlatform::bilibili, ContentPlatform::douyin}; })
            << true;
        QTest::newRow("title") << Change([](ContentDraft& d) { d.title += u'!'; }) << false;
        QTest::newRow("summary cleared") << Change([](ContentDraft& d) { d.summary.reset(); }) << false;
        QTest::newRow("stage") << Change([](ContentDraft& d) { d.initialStage = ContentStage::editing; }) << false;
        QTest::newRow("topic order") << Change([](ContentDraft& d) { std::swap(d.topics[0], d.topics[1]); }) << false;
        QTest::newRow("platforms") << Change([](ContentDraft& d) { d.targetPlatforms.removeLast(); }) << false;
        QTest::newRow("recording day") << Change([](ContentDraft& d) { d.plannedRecordDate = QDate(2024, 5, 4); })
                                       << false;
        // The origin is not left out as a whole: its source type, agent and request id enter the
        // digest, unlike the name, address, raw text and time above.
        QTest::newRow("source type") << Change([](ContentDraft& d) { d.origin.sourceType = ContentSourceType::inbox; })
                                     << false;
        QTest::newRow("agent") << Change([](ContentDraft& d) { d.origin.sourceAgent = QStringLiteral("x"); }) << false;
        QTest::newRow("request id") << Change([](ContentDraft& d) { d.origin.sourceRequestId.reset(); }) << false;
    }

    void theFingerprintCoversTheContentFieldsOnly()
    {
        QFETCH(Change, change);
        QFETCH(bool, same);
        QCOMPARE(draftFingerprint(changed(change)) == draftFingerprint(sampleDraft()), same);
    }

    // The digest of a fixed text: a stored fingerprint must never change with a new version.
    void theFingerprintIsTheDigestOfItsCompactJson()
    {
        // The digest depends on this exact key order and on the absence of spaces. The recording
        // day is written as midnight UTC, the missing agent as null, and the Chinese topic as
        // plain UTF-8 bytes.
        const QByteArray expected =
            R"({"version":1,"title":"Kyoto at dawn","subtitle":"Part 1","summary":"Why we go",)"
            R"("contentType":"short_video","initialStage":"idea","hook":"5 a.m.","script":"We wake up",)"
            R"("visualPlan":"Handheld","coverTitle":"Dawn","coverSubtitle":"Kyoto","topics":["travel","旅行"],)"
            R"("targetPlatforms":["douyin","bilibili"],"projectId":"project-1",)"
            R"("plannedRecordDate":"2024-05-03T00:00:00.000Z","notes":"Bring a jacket","sourceType":"paste",)"
            R"("sourceAgent":null,"sourceRequestId":"paste-1"})";
        const QString fingerprint = draftFingerprint(sampleDraft());
        QCOMPARE(fingerprint, QString::fromLatin1(QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex()));
        // SHA-256 yields 32 bytes, each written as two hex digits.
        QCOMPARE(fingerprint.size(), 64);

        // Quotes, backslashes and control characters are escaped; "/" and other text are not.
        const QString escaped = draftFingerprint(changed([](ContentDraft& d) {
            // Starting from an empty draft also fixes the defaults: short_video, idea and manual.
            // Absent values are hashed as null and empty lists as [], so no key ever drops out of
            // the text.
            d = ContentDraft{};
            d.title = QStringLiteral("a\"b\\c/d\te\x01");
        }));
        const QByteArray escapedJson =
            "{\"version\":1,\"title\":\"a\\\"b\\\\c/d\\te\\u0001\",\"subtitle\":null,\"summary\":null,"
            R"("contentType":"short_video","initialStage":"idea","hook":null,"script":null,"visualPlan":null,)"
            R"("coverTitle":null,"coverSubtitle":null,"topics":[],"targetPlatforms":[],"projectId":null,)"
            R"("plannedRecordDate":null,"notes":null,"sourceType":"manual","sourceAgent":null,"sourceRequestId":null})";
        QCOMPARE(escaped, QString::fromLatin1(QCryptographicHash::hash(escapedJson, QCryptographicHash::Sha256).toHex()));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included below it for the
// meta-object code to be built.
CORVADI_TEST(ContentDraftTest)
#include "content_draft_test.moc"
