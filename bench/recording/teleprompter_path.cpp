// How closely the teleprompter's text follows its ideal path on recorded frame intervals: steady
// 60 Hz, steady 120 Hz, and 60 Hz with ±6 ms of noise and a 70 ms stall every three seconds. The
// ideal position after each frame is the speed times the time since the first frame, each frame's
// share capped at 50 ms as the scrolling caps late frames. Reported: the largest distance from
// that path, whether the text ever stepped backwards, and where it stopped against the end.
#include "features/content/recording/presentation/teleprompter_controller.h"
#include "support/manual_frame_ticker.h"
#include "support/statistics.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr double textEnd = 4000;
constexpr std::chrono::microseconds longestStep = TeleprompterController::longestStep;

struct Pattern {
    QString name;
    std::vector<std::chrono::microseconds> intervals;
};

std::vector<std::chrono::microseconds> steady(std::chrono::microseconds interval, int count)
{
    return std::vector<std::chrono::microseconds>(std::size_t(count), interval);
}

// 16.7 ms ± 6 ms, with a 70 ms frame every three seconds; the same seed every run.
std::vector<std::chrono::microseconds> jittered(int count)
{
    QRandomGenerator random(17);
    std::vector<std::chrono::microseconds> intervals;
    std::chrono::microseconds sinceStall{0};
    for (int i = 0; i < count; ++i) {
        std::chrono::microseconds interval(16'700 + random.bounded(-6'000, 6'001));
        if (sinceStall >= 3s) {
            interval = 70ms;
            sinceStall = 0us;
        }
        sinceStall += interval;
        intervals.push_back(interval);
    }
    return intervals;
}

struct Result {
    double worstDistance = 0;
    bool steppedBack = false;
    double endGap = 0;
    int frames = 0;
};

Result follow(const std::vector<std::chrono::microseconds>& intervals, double speed)
{
    QQuickItem view;
    TeleprompterController controller;
    auto ticker = std::make_unique<ManualFrameTicker>();
    ManualFrameTicker* frames = ticker.get();
    controller.setFrameTicker(std::move(ticker));
    controller.attachView(&view);
    controller.setScrollRange(0, textEnd);
    controller.setSpeed(speed);
    controller.start();

    Result result;
    double ideal = 0;
    double previous = 0;
    bool first = true;
    for (const std::chrono::microseconds interval : intervals) {
        if (!controller.isRunning()) {
            break;
        }
        frames->frameAfter(interval);
        ++result.frames;
        if (!first) {
            ideal = std::min(textEnd, ideal + speed * double(std::min(interval, longestStep).count()) / 1e6);
        }
        first = false;
        const double position = controller.position();
        result.worstDistance = std::max(result.worstDistance, std::abs(position - ideal));
        result.steppedBack = result.steppedBack || position < previous;
        previous = position;
    }
    result.endGap = textEnd - controller.position();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    // Long enough for 4000 px at the slowest speed measured.
    const int frames = 120 * 130;
    const std::vector<Pattern> patterns{{QStringLiteral("60 Hz"), steady(16'667us, frames)},
                                        {QStringLiteral("120 Hz"), steady(8'333us, frames)},
                                        {QStringLiteral("60 Hz, ±6 ms, 70 ms stall every 3 s"), jittered(frames)}};
    QTextStream out(stdout);
    out << "### Teleprompter scrolling against its ideal path (" << textEnd << " px of text)\n\n"
        << "| frames | speed (px/s) | frames to the end | largest distance from the path (px) | stepped back | "
           "gap at the end (px) |\n"
        << "|---|---|---|---|---|---|\n";
    for (const Pattern& pattern : patterns) {
        for (const double speed : {36.0, 120.0}) {
            const Result result = follow(pattern.intervals, speed);
            out << "| " << pattern.name << " | " << speed << " | " << result.frames << " | "
                << bench::figure(result.worstDistance, 3) << " | " << (result.steppedBack ? "yes" : "no") << " | "
                << bench::figure(result.endGap, 3) << " |\n";
        }
    }
    return 0;
}
