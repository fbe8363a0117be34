/*
 * Checks how AiContentResponseParser turns a model's free-form answer into content fields, and
 * which of three messages it gives when it can't. The tables of rows live in _data functions; Qt
 * Test runs the body of the same name once per row. Accepted answers are flattened by fieldsOf
 * into a map, so one comparison covers the values as well as the absence of optional fields.
 * Topics have their own table because they are cleaned further, and refusals are checked through
 * the thrown exception.
 */
#include "features/content/ai_creation/service/ai_content_response_parser.h"
#include "support/test_runner.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <optional>

namespace {

// The three texts mark how far reading got: no opening brace followed by a closing one, braces
// whose content isn't JSON, and a JSON object without a usable title or script. They are compared
// verbatim.
const QString unparsable = QStringLiteral("模型没有返回可解析的 ContentDraft。");
const QString invalidJson = QStringLiteral("模型没有返回合法的 JSON，请重新生成。");
const QString incomplete = QStringLiteral("模型响应缺少标题或完整稿件。");

// The doubled backslashes reach the parser as JSON escapes, which become line breaks only when the
// JSON is read. Title, summary and script carry padding to be trimmed.
const QString fullObject = QStringLiteral(
    "{\"title\":\" 夜跑的第一步 \",\"subtitle\":\"从三公里开始\",\"summary\":\"  一条口播\\n讲清楚  \",\"hook\":\"你敢凌晨跑吗？\","
    "\"script\":\"\\n第一段\\n\\n第二段\\n\",\"visualPlan\":\"跟拍\",\"coverTitle\":\"夜跑\",\"coverSubtitle\":\"凌晨两点\","
    "\"topics\":[\"跑步\",\"城市\"]}");

// Trimming works on the ends alone: the break inside the summary and the blank line between the
// script's paragraphs survive.
const QVariantMap fullFields{
    {"title", "夜跑的第一步"},
    {"subtitle", "从三公里开始"},
    {"summary", "一条口播\n讲清楚"},
    {"hook", "你敢凌晨跑吗？"},
    {"script", "第一段\n\n第二段"},
    {"visualPlan", "跟拍"},
    {"coverTitle", "夜跑"},
    {"coverSubtitle", "凌晨两点"},
    {"topics", QStringList{"跑步", "城市"}},
};

const QVariantMap minimalFields{{"title", "T"}, {"script", "S"}};

// Leaves the key out when there is no value. An optional holding an empty string would still show
// up as an extra key and fail the comparison with minimalFields.
void putText(QVariantMap& fields, const char* name, const std::optional<QString>& text)
{
    if (text) {
        fields.insert(QString::fromLatin1(name), *text);
    }
}

// Title and script always, the other fields only when present.
QVariantMap fieldsOf(const ParsedAiContent& content)
{
    QVariantMap fields{{QStringLiteral("title"), content.title}, {QStringLiteral("script"), content.script}};
    putText(fields, "subtitle", content.subtitle);
    putText(fields, "summary", content.summary);
    putText(fields, "hook", content.hook);
    putText(fields, "visualPlan", content.visualPlan);
    putText(fields, "coverTitle", content.coverTitle);
    putText(fields, "coverSubtitle", content.coverSubtitle);
    // Topics are a list, not an optional, so an empty list stands for absent and minimalFields
    // needs no topics entry.
    if (!content.topics.isEmpty()) {
        fields.insert(QStringLiteral("topics"), content.topics);
    }
    return fields;
}

// An object whose title and script are given, with `rest` after them ("" for nothing more).
QString withTitleAndScript(const QString& rest)
{
    // The text is spliced in raw, so it must bring its own leading comma: ,"topics":null yields
    // {"title":"T","script":"S","topics":null}.
    return QStringLiteral("{\"title\":\"T\",\"script\":\"S\"") + rest + u'}';
}

} // namespace

// The model's answer into a draft's fields, or into the sentence that tells the user why not.
class AiContentResponseParserTest : public QObject {
    Q_OBJECT

private slots:
    void answersGiveFields_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariantMap>("fields");

        QTest::newRow("bare object, every value trimmed") << fullObject << fullFields;
        QTest::newRow("fenced with a json tag") << QStringLiteral("```json\n") + fullObject + QStringLiteral("\n```")
                                                << fullFields;
        QTest::newRow("fenced with the tag in capitals")
            << QStringLiteral("  ```JSON\n") + fullObject + QStringLiteral("\n```\n") << fullFields;
        QTest::newRow("fenced without a tag") << QStringLiteral("```\n") + fullObject + QStringLiteral("```")
                                              << fullFields;
        QTest::newRow("prose before and after")
            << QStringLiteral("好的，这是草稿：\n") + fullObject + QStringLiteral("\n希望对你有帮助！") << fullFields;
        QTest::newRow("a fence amid prose")
            << QStringLiteral("草稿如下：\n```json\n") + fullObject + QStringLiteral("\n```\n需要再改吗？")
            << fullFields;
        QTest::newRow("a list holding one object") << u'[' + fullObject + u']' << fullFields;
        // Wrong types in these optional fields are dropped without failing the answer, unlike a
        // wrong type for title or script.
        QTest::newRow("blank, null and other types count as absent")
            << withTitleAndScript(QStringLiteral(",\"subtitle\":\"  \",\"summary\":3,\"hook\":null,"
                                                 "\"visualPlan\":[\"画面\"],\"coverTitle\":{\"text\":\"封面\"},"
                                                 "\"coverSubtitle\":true"))
            << minimalFields;
        // fieldsOf can't show unknown keys; the row proves that they neither raise an exception
        // nor disturb the known fields.
        QTest::newRow("unknown keys are ignored")
            << withTitleAndScript(QStringLiteral(",\"contentType\":\"long_video\",\"apiKey\":\"sk-fake\""))
            << minimalFields;
        QTest::newRow("a key given twice keeps the last")
            << QStringLiteral("{\"title\":\"旧\",\"script\":\"S\",\"title\":\"T\"}") << minimalFields;
        // A hostile answer nests deeply; reading it must neither overflow the stack nor fail.
        QTest::newRow("a deeply nested extra value")
            << withTitleAndScript(QStringLiteral(",\"extra\":") + QString(100'000, u'[') + QString(100'000, u']'))
            << minimalFields;
    }

    void answersGiveFields()
    {
        QFETCH(QString, answer);
        QFETCH(QVariantMap, fields);

        QCOMPARE(fieldsOf(AiContentResponseParser().parse(answer)), fields);
    }

    // Cleaned as imported topics are: "#" signs and white space around go, a blank or lone "#"
    // topic is dropped, each text is kept once in first-seen order.
    void topicsAreCleaned_data()
    {
        QTest::addColumn<QString>("topics");
        QTest::addColumn<QStringList>("expected");

        // The number 3 is skipped, not turned into text, and the plain AI is dropped because the
        // first entry has already been cleaned to the same text.
        QTest::newRow("hashes, spaces, a repeat and a number")
            << QStringLiteral("[\"#AI\",\"  ##效率 \",3,\"AI\",\"成长\"]") << QStringList{"AI", "效率", "成长"};
        QTest::newRow("a space after the hash") << QStringLiteral("[\"# AI\",\" #  夜跑 \"]")
                                                << QStringList{"AI", "夜跑"};
        QTest::newRow("a lone hash and blanks are dropped")
            << QStringLiteral("[\"#\",\"##\",\" \",\"\",\"  # \",\"跑步\"]") << QStringList{"跑步"};
        QTest::newRow("repeats that differ only by hash or space")
            << QStringLiteral("[\"跑步\",\"#跑步\",\" 跑步 \",\"# 跑步\"]") << QStringList{"跑步"};
        QTest::newRow("letter case counts") << QStringLiteral("[\"AI\",\"ai\"]") << QStringList{"AI", "ai"};
        QTest::newRow("no strings") << QStringLiteral("[null,1,true,[\"AI\"],{\"t\":\"AI\"}]") << QStringList();
        // A single string is not split at its hashes or spaces, and it doesn't make the answer
        // fail.
        QTest::newRow("a text, not a list") << QStringLiteral("\"#AI #效率\"") << QStringList();
        QTest::newRow("null") << QStringLiteral("null") << QStringList();
    }

    void topicsAreCleaned()
    {
        QFETCH(QString, topics);
        QFETCH(QStringList, expected);

        // Each row holds raw JSON for the topics value, which lets it try lists, a bare string and
        // null alike.
        const QString answer = withTitleAndScript(QStringLiteral(",\"topics\":") + topics);
        QCOMPARE(AiContentResponseParser().parse(answer).topics, expected);
    }

    void withoutTopicsThereAreNone()
    {
        QCOMPARE(AiContentResponseParser().parse(withTitleAndScript(QString())).topics, QStringList());
    }

    void unusableAnswersFail_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty") << QString() << unparsable;
        QTest::newRow("prose only") << QStringLiteral("抱歉，我无法完成这个请求。") << unparsable;
        // Without a closing brace there is no object to cut out, so this counts as unparsable, not
        // as invalid JSON.
        QTest::newRow("an opening brace only") << QStringLiteral("{\"title\":\"T\",\"script\":\"S\"") << unparsable;
        QTest::newRow("the closing brace first") << QStringLiteral("} 然后 {") << unparsable;
        QTest::newRow("braces around prose") << QStringLiteral("{这不是 JSON}") << invalidJson;
        QTest::newRow("a trailing comma in a fence")
            << QStringLiteral("```json\n{\"title\":\"T\",\"script\":\"S\",}\n```") << invalidJson;
        // From the first brace to the last, the text holds both objects and the word between them,
        // which is no single JSON value; neither object is picked.
        QTest::newRow("two objects")
            << QStringLiteral("{\"title\":\"A\",\"script\":\"S\"} 或 {\"title\":\"B\",\"script\":\"S\"}") << invalidJson;
        QTest::newRow("an empty object") << QStringLiteral("{}") << incomplete;
        // A number isn't converted to "7"; a required field of the wrong type counts as missing.
        QTest::newRow("a number as title") << QStringLiteral("{\"title\":7,\"script\":\"S\"}") << incomplete;
        QTest::newRow("a null title") << QStringLiteral("{\"title\":null,\"script\":\"S\"}") << incomplete;
        QTest::newRow("a blank title") << QStringLiteral("{\"title\":\" \\n \",\"script\":\"S\"}") << incomplete;
        QTest::newRow("no script") << QStringLiteral("{\"title\":\"T\"}") << incomplete;
        QTest::newRow("a blank script") << QStringLiteral("{\"title\":\"T\",\"script\":\"\\t\"}") << incomplete;
        QTest::newRow("a script as a list") << QStringLiteral("{\"title\":\"T\",\"script\":[\"S\"]}") << incomplete;
    }

    void unusableAnswersFail()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);

        try {
            AiContentResponseParser().parse(answer);
            // Makes the test fail if parse returns, since otherwise a missing exception would pass
            // unnoticed.
            QFAIL("the answer was accepted");
        } catch (const AiContentResponseException& failure) {
            QCOMPARE(failure.message(), message);
            // what() must carry the same text, encoded as UTF-8, for handlers that read it instead
            // of message().
            QCOMPARE(QString::fromUtf8(failure.what()), message);
        }
    }
};

CORVADI_TEST(AiContentResponseParserTest)
#include "ai_content_response_parser_test.moc"
