/*
 * Feeds manuscripts to the parser and compares the resulting drafts, mostly as maps that hold the
 * fields found and nothing for the absent ones. A row therefore fails on an unexpected field just
 * as on a missing one. The parser runs on a fixed clock, since the draft records when it was made
 * and builds its request id from that moment. The cases go from label and heading lines through
 * Unicode spaces and the shortening of long titles to the values that a paste starts with.
 */
#include "features/content/ingestion/service/content_import_parser.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QTest>
#include <QVariantMap>

namespace {

// Hints are compared word for word and in order, so these three texts have to follow the parser's
// own.
const QString noStructure = QStringLiteral("未识别到明确字段，已将完整原文保留为口播稿。");
const QString unassigned = QStringLiteral("未归类的段落已追加到口播稿，原文仍完整保留。");
const QString noTitle = QStringLiteral("未识别到标题，请在创建前确认标题。");

// These microseconds come back as digits in the request id that theDraftIsAPasteOfThisMoment
// expects.
const Instant parsedAt = instant::fromMicroseconds(1'714'694'400'123'456);

// An absent text leaves its key out, while a present but empty one is entered, so the comparison
// tells them apart.
void putText(QVariantMap& fields, const char* name, const std::optional<QString>& text)
{
    if (text) {
        fields.insert(QString::fromLatin1(name), *text);
    }
}

// The draft's ten import fields, the title always, the others only when present.
QVariantMap fieldsOf(const ContentDraft& draft)
{
    // The title is no optional, so an empty one appears as "" and rows without a title have to say
    // so.
    QVariantMap fields{{QStringLiteral("title"), draft.title}};
    putText(fields, "subtitle", draft.subtitle);
    putText(fields, "summary", draft.summary);
    putText(fields, "hook", draft.hook);
    putText(fields, "script", draft.script);
    putText(fields, "visualPlan", draft.visualPlan);
    putText(fields, "coverTitle", draft.coverTitle);
    putText(fields, "coverSubtitle", draft.coverSubtitle);
    putText(fields, "notes", draft.notes);
    if (!draft.topics.isEmpty()) {
        fields.insert(QStringLiteral("topics"), draft.topics);
    }
    return fields;
}

ContentImportParseResult parsed(const QString& text)
{
    // Each call has a clock and parser of its own, so no case depends on one before it.
    const FakeClock clock(parsedAt);
    return ContentImportParser(clock).parse(text);
}

} // namespace

// Pasted manuscripts into drafts: fields by heading or label, nothing of the text lost.
class ContentImportParserTest : public QObject {
    Q_OBJECT

private slots:
    void manuscriptsBecomeDrafts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("hints");

        // Either colon ends a label, full-width or ASCII. A label with nothing after it takes the
        // lines below, blank ones between paragraphs included, and topics lose their hash signs.
        QTest::newRow("label lines only")
            << QStringLiteral("标题：城市夜跑\nHook: 你敢在凌晨跑步吗\n口播稿：\n第一段\n\n第二段\n话题：#跑步 #城市")
            << QVariantMap{{"title", "城市夜跑"}, {"hook", "你敢在凌晨跑步吗"}, {"script", "第一段\n\n第二段"},
                           {"topics", QStringList{"跑步", "城市"}}}
            << QStringList();
        // A line without a label belongs to the field above it and is joined with a line break,
        // until the next label.
        QTest::newRow("a value that goes on over lines")
            << QStringLiteral("Title: Night run\nSummary: first line\nsecond line\nNotes：bring water")
            << QVariantMap{{"title", "Night run"}, {"summary", "first line\nsecond line"}, {"notes", "bring water"}}
            << QStringList();
        // The pieces of a title are joined by a space, since it is one line, and those of a script
        // by a line break.
        QTest::newRow("a label twice collects in order")
            << QStringLiteral("标题：城市\n脚本：一\n标题：夜跑\n脚本：二")
            << QVariantMap{{"title", "城市 夜跑"}, {"script", "一\n二"}} << QStringList();
        // One to three hash signs work alike, and a section runs to the next heading that names a
        // field.
        QTest::newRow("headings name sections")
            << QStringLiteral("## Title\nNight run\n### Cover Subtitle\nAfter midnight\n# 画面方案\n跟拍")
            << QVariantMap{{"title", "Night run"}, {"coverSubtitle", "After midnight"}, {"visualPlan", "跟拍"}}
            << QStringList();
        // The first heading matches no label and becomes the title, so the line below it has no
        // field and goes to the script with a hint. A later unknown heading is plain text: it
        // stays in the hook, hash sign included.
        QTest::newRow("a first heading that is no label is the title")
            << QStringLiteral("# 城市夜跑\n没有标签的一段\n## Hook\n开头\n# 第二个标题\n还是开头")
            << QVariantMap{{"title", "城市夜跑"},
                           {"hook", "开头\n# 第二个标题\n还是开头"},
                           {"script", "没有标签的一段"}}
            << QStringList{unassigned};
        // The opening line comes first in the text but is put after the script, with a blank line
        // between, and the hint tells of it.
        QTest::newRow("unassigned lines follow the script")
            << QStringLiteral("开场白\n标题：T\n口播稿：正文")
            << QVariantMap{{"title", "T"}, {"script", "正文\n\n开场白"}} << QStringList{unassigned};
        // Near misses stay in the script unchanged: a hash sign with no space after it, seven hash
        // signs, a label broken by a long gap and an unknown word before a colon.
        QTest::newRow("label-shaped lines that are none")
            << QStringLiteral("标题：T\n口播稿：\n#Hook\n####### Hook\nvisual              plan：值\nfoo: bar")
            << QVariantMap{{"title", "T"}, {"script", "#Hook\n####### Hook\nvisual              plan：值\nfoo: bar"}}
            << QStringList();
        // The text is trimmed at its two ends only; the spaces after the first line survive. The
        // title is that line without hash sign and spaces, and the hint about a missing title is
        // not added.
        QTest::newRow("no structure keeps the text as the script")
            << QStringLiteral("\n  #第一行  \n  第二行\n")
            << QVariantMap{{"title", "第一行"}, {"script", "#第一行  \n  第二行"}} << QStringList{noStructure};
        // "## " names nothing and stays in the script as "##". It leaves no text for a title
        // either, so the search moves on to the next line.
        QTest::newRow("no title takes the script's first line")
            << QStringLiteral("Hook: h\n口播稿：\n\n## \n#第一句\n第二句")
            << QVariantMap{{"title", "第一句"}, {"hook", "h"}, {"script", "##\n#第一句\n第二句"}}
            << QStringList{noTitle};
        // With no script to look in, the title comes from the whole text, label and all: "Hook:
        // h".
        QTest::newRow("no title and no script take the text's")
            << QStringLiteral("  Hook: h  ") << QVariantMap{{"title", "Hook: h"}, {"hook", "h"}}
            << QStringList{noTitle};
        // There is no line to take a title from, so both hints appear. The map has no script
        // entry: an empty text does not become an empty script.
        QTest::newRow("empty") << QString() << QVariantMap{{"title", ""}} << QStringList{noStructure, noTitle};
        QTest::newRow("blank") << QStringLiteral(" \n\t\n ") << QVariantMap{{"title", ""}}
                               << QStringList{noStructure, noTitle};
        // Commas and semicolons of both widths, spaces and line breaks all separate. Repeated
        // topics are dropped and the first place is kept, so AI and 效率 appear once each.
        QTest::newRow("topics in every separator")
            << QStringLiteral("标题：T\n标签：#AI，#效率；#AI  ##工具,成长;\n#效率")
            << QVariantMap{{"title", "T"}, {"topics", QStringList{"AI", "效率", "工具", "成长"}}} << QStringList();
        // Both kinds of line end become one line break: "a", an empty line, "b", "c".
        QTest::newRow("CR LF and lone CR")
            << QStringLiteral("标题：T\r\n口播稿：a\r\n\r\nb\rc")
            << QVariantMap{{"title", "T"}, {"script", "a\n\nb\nc"}} << QStringList();
    }

    void manuscriptsBecomeDrafts()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, hints);

        const ContentImportParseResult result = parsed(text);
        QCOMPARE(fieldsOf(result.draft), fields);
        QCOMPARE(result.issues, hints);
        // The source is kept exactly as given, with its outer blanks and carriage returns, however
        // the fields were cleaned up.
        QCOMPARE(result.draft.origin.rawSourceText, std::optional(text));
    }

    void labelsAreSpelledFreely_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        // Case does not matter, and the two words may be joined by a space, an underscore, a
        // hyphen or nothing.
        for (const char* label : {"Visual Plan", "visual_plan", "VISUAL-PLAN", "visualPlan", "画面"}) {
            QTest::newRow(label) << QString::fromUtf8(label) << QStringLiteral("visualPlan");
        }
        QTest::newRow("Cover Subtitle") << QStringLiteral("Cover Subtitle") << QStringLiteral("coverSubtitle");
        QTest::newRow("封面") << QStringLiteral("封面") << QStringLiteral("coverTitle");
        QTest::newRow("摘要") << QStringLiteral("摘要") << QStringLiteral("summary");
        QTest::newRow("钩子") << QStringLiteral("钩子") << QStringLiteral("hook");
    }

    void labelsAreSpelledFreely()
    {
        QFETCH(QString, label);
        QFETCH(QString, field);
        // The leading title line settles the title, so the map holds that and the field under
        // test.
        const QVariantMap fields = fieldsOf(parsed(QStringLiteral("标题：T\n") + label + QStringLiteral("：value")).draft);
        QCOMPARE(fields, (QVariantMap{{"title", "T"}, {field, "value"}}));
    }

    // Text typed with an input method is spaced with ideographic and no-break spaces.
    void unicodeWhiteSpaceSeparates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("fields");
        QTest::newRow("a heading after an ideographic space")
            << QStringLiteral("标题：T\n##\u3000Hook\n开头") << QVariantMap{{"title", "T"}, {"hook", "开头"}};
        // White space at line ends is removed on each line of a labelled script, for these two
        // kinds as for plain spaces.
        QTest::newRow("line ends after ideographic spaces")
            << QStringLiteral("标题：T\n口播稿：\na\u3000\u3000\nb\u00a0") << QVariantMap{{"title", "T"}, {"script", "a\nb"}};
        QTest::newRow("an indented label line")
            << QStringLiteral("\u3000\u3000标题：T\n\u00a0口播稿：正文") << QVariantMap{{"title", "T"}, {"script", "正文"}};
        QTest::newRow("a label spelled with an ideographic space")
            << QStringLiteral("标题：T\nVisual\u3000Plan：跟拍") << QVariantMap{{"title", "T"}, {"visualPlan", "跟拍"}};
        QTest::newRow("topics split at both")
            << QStringLiteral("标题：T\n话题：#AI\u3000#效率\u00a0成长")
            << QVariantMap{{"title", "T"}, {"topics", QStringList{"AI", "效率", "成长"}}};
        // The candidate title loses the hash sign and the wide space, while the script keeps both.
        // After a label on the same line, a hash sign does not start a heading.
        QTest::newRow("a candidate title after an ideographic space")
            << QStringLiteral("Hook: h\n口播稿：#\u3000第一句") << QVariantMap{{"title", "第一句"}, {"hook", "h"}, {"script", "#\u3000第一句"}};
    }

    void unicodeWhiteSpaceSeparates()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, fields);
        QCOMPARE(fieldsOf(parsed(text).draft), fields);
    }

    void longTitlesAreShortenedBetweenCharacters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("title");
        const QString a116(116, u'a');
        // One character on screen but two UTF-16 units, which is what the lengths here count.
        const QString emoji = QStringLiteral("\U0001F3C3");
        QTest::newRow("120 units stay whole") << QString(120, u'a') << QString(120, u'a');
        // The limit includes the dots: 117 units and three dots make 120.
        QTest::newRow("130 units") << QString(130, u'a') << QString(117, u'a') + QStringLiteral("...");
        // Units 117 and 118 are one emoji: the cut moves before it rather than split it.
        QTest::newRow("an emoji across the cut")
            << a116 + emoji + QString(20, u'b') << a116 + QStringLiteral("...");
        // 115 units and the emoji's two fill the 117 exactly, so it stays whole and the result is
        // 120 units long.
        QTest::newRow("an emoji before the cut")
            << QString(115, u'a') + emoji + QString(20, u'b') << QString(115, u'a') + emoji + QStringLiteral("...");
    }

    void longTitlesAreShortenedBetweenCharacters()
    {
        QFETCH(QString, line);
        QFETCH(QString, title);
        // The lines have no label, so the title is taken from the first one and "more" must not
        // get into it.
        const ContentDraft draft = parsed(line + QStringLiteral("\nmore")).draft;
        QCOMPARE(draft.title, title);
        // Shortening affects the title alone; the script still holds the full line.
        QCOMPARE(draft.script, std::optional(line + QStringLiteral("\nmore")));
    }

    void theDraftIsAPasteOfThisMoment()
    {
        const ContentDraft draft = parsed(QStringLiteral("标题：T")).draft;
        // The manuscript names none of these, so they are the values a pasted draft starts with.
        QCOMPARE(draft.contentType, ContentType::shortVideo);
        QCOMPARE(draft.initialStage, ContentStage::idea);
        QCOMPARE(draft.targetPlatforms, QList{ContentPlatform::douyin});
        QCOMPARE(draft.projectId, std::nullopt);
        QCOMPARE(draft.plannedRecordDate, std::nullopt);
        QCOMPARE(draft.origin.sourceType, ContentSourceType::paste);
        QCOMPARE(draft.origin.sourceName, std::optional(QStringLiteral("粘贴导入")));
        // The id is "paste-" and the clock's microseconds, which the fixed clock makes
        // predictable.
        QCOMPARE(draft.origin.sourceRequestId, std::optional(QStringLiteral("paste-1714694400123456")));
        QCOMPARE(draft.origin.createdAt, parsedAt);
    }
};

CORVADI_TEST(ContentImportParserTest)
#include "content_import_parser_test.moc"
