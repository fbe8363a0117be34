// The AI response parser on a 200 KB answer: a draft object with a long script in a code fence,
// with a sentence before and after it, as models often answer (median of repeated parses). A parse
// should take less than one frame (16 ms).
#include "core/utils/json.h"
#include "features/content/ai_creation/service/ai_content_response_parser.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace {

constexpr int answerBytes = 200 * 1024;
constexpr int repetitions = 201;

const QStringList sentences = {
    QStringLiteral("很多人以为拍视频最难的是剪辑，其实最难的是开口前的那三秒钟。"),
    QStringLiteral("先说选题：把你这一周被问到最多的问题记下来，它们就是观众最关心的内容。"),
    QStringLiteral("写稿的时候不要追求文采，用说话的语气写，\"读出来顺口\"才是好稿子。"),
    QStringLiteral("录制前把稿子大声读三遍，标出需要停顿和加重的地方，镜头前就不会卡壳。"),
    QStringLiteral("Keep the first line short: a question works better than a statement."),
};

// Paragraphs of sentences until the script alone holds about `bytes` bytes of UTF-8.
QString script(int bytes)
{
    QString text;
    qsizetype utf8Bytes = 0;
    for (int index = 0; utf8Bytes < bytes; ++index) {
        const QString paragraphEnd = index % 4 == 3 ? QStringLiteral("\n\n") : QString();
        const QString sentence = sentences.at(index % sentences.size()) + paragraphEnd;
        text += sentence;
        utf8Bytes += sentence.toUtf8().size();
    }
    return text;
}

QString answer()
{
    const Json draft{
        {"title", "三秒开口：一条口播视频的完整流程"},
        {"subtitle", "从选题到录制，照做就能上手"},
        {"summary", "把口播拆成五步，每一步都有具体做法。"},
        {"hook", "你是不是也有过对着镜头一句话都说不出来的时候？"},
        {"script", script(answerBytes - 1024).toStdString()},
        {"visualPlan", "近景口播，每段切到桌面特写。"},
        {"coverTitle", "开口前的三秒"},
        {"coverSubtitle", nullptr},
        {"topics", {"#口播技巧", "#短视频", "写稿"}},
    };
    return QStringLiteral("好的，下面是按要求生成的草稿：\n\n```json\n") + json::toQString(draft.dump(2)) +
           QStringLiteral("\n```\n\n如需调整语气或长度，请告诉我。");
}

double parseMilliseconds(const AiContentResponseParser& parser, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    const ParsedAiContent content = parser.parse(text);
    const double elapsed = bench::millisecondsSince(timer);
    // Keeps the parse from being left out as unused.
    if (content.script.isEmpty()) {
        qFatal("the generated answer gave no script");
    }
    return elapsed;
}

} // namespace

int main()
{
    const QString text = answer();
    const AiContentResponseParser parser;
    std::vector<double> times;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        times.push_back(parseMilliseconds(parser, text));
    }
    QTextStream out(stdout);
    out << "### AI response parser on a 200 KB answer\n\n| measure | figure |\n|---|---|\n"
        << "| parsing a " << text.toUtf8().size() / 1024 << " KB answer (`AiContentResponseParser::parse`, median of "
        << repetitions << ") | " << bench::figure(bench::median(times), 3) << " ms |\n"
        << "| the same: 95th percentile | " << bench::figure(bench::percentile(times, 0.95), 3) << " ms |\n"
        << "\nGoal: under one frame (16 ms).\n";
    return 0;
}
