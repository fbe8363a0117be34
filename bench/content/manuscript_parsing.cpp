/*
 * Builds manuscripts of three sizes and times the paste-import parser on each. `generate` puts a
 * fixed header first, adds whole sections until the size is reached and ends with a note line;
 * `timeSizes` parses each text many times and keeps the median. `growth` and `tableRows` then work
 * on that series and depend on its order, smallest size first.
 */
#include "content/manuscript_parsing.h"

#include "core/platform/clock.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QStringList>

namespace manuscript_parsing {

namespace {

// A target size in UTF-8 bytes and how often to parse it. The order of the entries in `sizes` is
// the order of the series, and `growth` picks its two medians by position.
struct Size {
    int bytes;
    int repetitions;
};

// Fewer repetitions where one parse takes long.
constexpr Size sizes[] = {{10 * 1024, 301}, {100 * 1024, 61}, {1024 * 1024, 15}};

const QStringList sentences = {
    QStringLiteral("很多人以为拍视频最难的是剪辑，其实最难的是开口前的那三秒钟。"),
    QStringLiteral("今天我们把一条口播从选题、写稿到录制的全过程拆开来讲，每一步都给出可以照做的方法。"),
    QStringLiteral("先说选题：把你这一周被问到最多的问题记下来，它们就是观众最关心的内容。"),
    QStringLiteral("写稿的时候不要追求文采，用说话的语气写，读出来顺口才是好稿子。"),
    QStringLiteral("录制前把稿子大声读三遍，标出需要停顿和加重的地方，镜头前就不会卡壳。"),
    QStringLiteral("灯光不用买很贵的设备，一扇朝北的窗户加一块白色泡沫板就足够了。"),
    QStringLiteral("最后记得在结尾留一个问题，让观众在评论区告诉你他们的答案。"),
};

// One section of the script: a heading of its own, paragraphs, a labelled visual note and topics.
QString section(int index)
{
    QString text = QStringLiteral("### 第%1部分\n\n").arg(index + 1);
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        for (int sentence = 0; sentence < 4; ++sentence) {
            // The starting sentence moves on by one with each paragraph and section and wraps
            // after seven: section 0 opens with sentences 0 to 3, its second paragraph with 1 to
            // 4, and the third paragraph of section 5 is back at 0 to 3.
            text += sentences.at((index + paragraph + sentence) % sentences.size());
        }
        text += QStringLiteral("\n\n");
    }
    text += QStringLiteral("画面方案：近景口播，第%1段切到桌面特写。\n").arg(index + 1);
    text += QStringLiteral("Topics: 口播技巧, 短视频%1\n").arg(index % 20);
    // Ends with the same script heading as `header`, so every section starts right below one.
    text += QStringLiteral("## 口播稿\n\n");
    return text;
}

QString header()
{
    return QStringLiteral("# 三秒开口：一条口播视频的完整流程\n\n"
                          "副标题：从选题到录制，照做就能上手\n"
                          "Summary: 把口播拆成五步，每一步都有具体做法。\n"
                          "封面标题：　开口前的三秒\n"
                          "## Hook\n\n你是不是也有过对着镜头一句话都说不出来的时候？\n\n"
                          "## 口播稿\n\n");
}

// Times the parse alone; the result is still alive when the timer is read, so freeing it is not
// counted.
double parseMilliseconds(const ContentImportParser& parser, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    const ContentImportParseResult result = parser.parse(text);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    // Keeps the parse from being left out as unused.
    if (result.draft.title.isEmpty()) {
        qFatal("the generated manuscript gave no title");
    }
    return elapsed;
}

} // namespace

QString generate(int bytes)
{
    QString text = header();
    // Size is counted in UTF-8 because `QString::size` counts UTF-16 units: a common Chinese
    // character is one unit but three bytes. Adding up the parts avoids encoding the whole text
    // again for each section.
    qsizetype utf8Bytes = text.toUtf8().size();
    for (int index = 0; utf8Bytes < bytes; ++index) {
        const QString next = section(index);
        text += next;
        utf8Bytes += next.toUtf8().size();
    }
    // Not counted in `utf8Bytes`. The text therefore passes `bytes` by this line and by whatever
    // the last whole section ran over.
    text += QStringLiteral("备注：录制前确认麦克风电量。\n");
    return text;
}

std::vector<SizeTiming> timeSizes()
{
    // Declared before the parser built from it, so it is destroyed after it.
    SystemClock clock;
    const ContentImportParser parser(clock);
    std::vector<SizeTiming> series;
    for (const Size& size : sizes) {
        const QString text = generate(size.bytes);
        std::vector<double> times;
        for (int repetition = 0; repetition < size.repetitions; ++repetition) {
            times.push_back(parseMilliseconds(parser, text));
        }
        series.push_back({size.bytes, bench::median(times)});
    }
    return series;
}

double growth(const std::vector<SizeTiming>& series)
{
    // With medians of 2 ms and 19 ms the growth is 9.5. `at` throws if the series has fewer than
    // three entries.
    return series.at(2).median / series.at(1).median;
}

QString tableRows(const std::vector<SizeTiming>& series)
{
    QString rows;
    for (const SizeTiming& timing : series) {
        // Sizes are printed in whole KB, so the 1 MB row reads 1024 KB. Each row brings its own
        // line end.
        rows += QStringLiteral("| parsing a %1 KB manuscript (`ContentImportParser::parse`, median) | %2 ms |\n")
                    .arg(timing.bytes / 1024)
                    .arg(bench::figure(timing.median, 3));
    }
    return rows;
}

} // namespace manuscript_parsing
