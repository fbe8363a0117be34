// Time to first frame and resident memory at first frame of a signed-out Corvadi launch and of
// signed-in ones (a restored session, the cloud out of reach): to the shell's first frame showing
// Today, and, with the busy workspace in the database (10,000 tasks, 200 projects with 5
// milestones each, 2,000 content items), to the first frame of the Today page showing its data;
// side by side with two yardsticks: a minimal Qt Quick window, and one that shows the login
// page's headline and subtitle in the same font. Runs alternate in one sitting. Each program runs
// offscreen in a throwaway profile of its own that lives through all its runs, so the measured
// launches are those of an installed app (the warm-up launch creates its files and, signed in,
// seeds its database). The scene graph's render-loop log marks the first frame; the signed-in
// program prints its own mark for the shell's. Then the signed-in window times 200 branch
// switches, each from choosing a destination to the next frame.
#include "support/statistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct Launch {
    double millisecondsToFirstFrame = 0;
    double residentMegabytes = 0;
    // The last frame before the window stayed still for half a second: the page as the user
    // finally sees it (asynchronous loading and image decoding included).
    double millisecondsToSettled = 0;
};

const QByteArray firstFrameMark = "Frame rendered";
const QByteArray shellFrameMark = "Shell frame rendered";
const QByteArray todayDataFrameMark = "Today data frame rendered";

struct Series {
    Series(QString seriesName, QString programPath, QByteArray frameMark = firstFrameMark,
           QStringList programOptions = {})
        : name(std::move(seriesName))
        , program(std::move(programPath))
        , mark(std::move(frameMark))
        , options(std::move(programOptions))
    {
    }

    // Only the signed-in program takes its profile as an argument; Corvadi would read one as a link.
    bool takesProfile() const { return mark != firstFrameMark; }

    QString name;
    QString program;
    QByteArray mark;
    QStringList options;
    std::shared_ptr<QTemporaryDir> profile = std::make_shared<QTemporaryDir>();
    std::vector<double> milliseconds;
    std::vector<double> megabytes;
    std::vector<double> settled;
};

double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
        }
    }
    return 0;
}

QProcessEnvironment environmentIn(const QTemporaryDir& profile)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));
    return environment;
}

std::optional<Launch> launchOnce(const Series& series)
{
    QProcess process;
    process.setProcessEnvironment(environmentIn(*series.profile));
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(series.program,
                  series.takesProfile() ? series.options + QStringList{series.profile->path()} : QStringList{});
    std::optional<Launch> launch;
    QByteArray output;
    while (!launch && process.waitForReadyRead(10000)) {
        output += process.readAll();
        if (output.contains(series.mark)) {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            launch = Launch{now, residentMegabytes(process.processId()), now};
        }
    }
    while (launch && process.waitForReadyRead(500)) {
        if (process.readAll().contains(firstFrameMark)) {
            launch->millisecondsToSettled = double(clock.nsecsElapsed()) / 1e6;
        }
    }
    process.kill();
    process.waitForFinished();
    return launch;
}

// Microseconds from each of `count` destination choices to its next frame.
std::vector<double> branchSwitches(const Series& signedIn, int count)
{
    QProcess process;
    process.setProcessEnvironment(environmentIn(*signedIn.profile));
    process.start(signedIn.program, {QStringLiteral("--switches"), QString::number(count), signedIn.profile->path()});
    process.waitForFinished(120000);
    std::vector<double> microseconds;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        bool number = false;
        const double value = line.toDouble(&number);
        if (number) {
            microseconds.push_back(value);
        }
    }
    return microseconds;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = 15;
    std::vector<Series> series{
        {QStringLiteral("minimal Qt Quick window"), QStringLiteral(MINIMAL_WINDOW_PATH)},
        {QStringLiteral("minimal window with the login page's two lines of text"), QStringLiteral(TEXT_WINDOW_PATH)},
        {QStringLiteral("Corvadi, signed out"), QStringLiteral(CORVADI_PATH)},
        {QStringLiteral("Corvadi, signed in (restored offline), to the shell showing Today"),
         QStringLiteral(SIGNED_IN_WINDOW_PATH), shellFrameMark},
        {QStringLiteral("Corvadi, signed in with the busy workspace, to the Today page showing its data"),
         QStringLiteral(SIGNED_IN_WINDOW_PATH), todayDataFrameMark,
         {QStringLiteral("--seed"), QStringLiteral("busy-workspace")}},
    };

    for (int run = 0; run < runs + 1; ++run) {
        for (Series& each : series) {
            const std::optional<Launch> launch = launchOnce(each);
            if (!launch) {
                QTextStream(stderr) << each.name << ": no first frame\n";
                return 1;
            }
            if (run > 0) { // the first round only warms the file cache
                each.milliseconds.push_back(launch->millisecondsToFirstFrame);
                each.megabytes.push_back(launch->residentMegabytes);
                each.settled.push_back(launch->millisecondsToSettled);
            }
        }
    }

    QTextStream out(stdout);
    out << "Median of " << runs << " alternating launches, offscreen.\n\n";
    out << "| program | first frame (ms) | resident at first frame (MB) | settled (ms) |\n|---|---|---|---|\n";
    for (const Series& each : series) {
        out << "| " << each.name << " | " << bench::figure(bench::median(each.milliseconds)) << " | "
            << bench::figure(bench::median(each.megabytes)) << " | " << bench::figure(bench::median(each.settled))
            << " |\n";
    }
    const auto ratioTo = [&series](std::size_t program, std::size_t yardstick) {
        return bench::figure(bench::median(series[program].milliseconds) / bench::median(series[yardstick].milliseconds), 2);
    };
    const auto extraMemory = [&series](std::size_t program, std::size_t yardstick) {
        return bench::figure(bench::median(series[program].megabytes) - bench::median(series[yardstick].megabytes));
    };
    out << "\nSigned out: " << ratioTo(2, 1) << "x the text yardstick's time (goal at most 1.2x), " << ratioTo(2, 0)
        << "x the minimal window's; " << extraMemory(2, 1) << " MB more memory than the text yardstick, "
        << extraMemory(2, 0) << " MB more than the minimal window (goal at most 40 MB).\n";
    out << "Signed in, to the shell's first frame: " << ratioTo(3, 1) << "x the text yardstick's time (goal at most 2x).\n";
    out << "Signed in with the busy workspace, to the Today page's first frame with its data: " << ratioTo(4, 1)
        << "x the text yardstick's time (goal at most 2.5x).\n";

    const int switches = 200;
    const std::vector<double> switchTimes = branchSwitches(series[3], switches);
    if (switchTimes.size() != std::size_t(switches)) {
        QTextStream(stderr) << "branch switches: " << switchTimes.size() << " of " << switches << " timed\n";
        return 1;
    }
    out << "Branch switch, choosing a destination to its next frame (" << switches
        << " switches): median " << bench::figure(bench::median(switchTimes) / 1000.0, 2) << " ms, 99th percentile "
        << bench::figure(bench::percentile(switchTimes, 0.99) / 1000.0, 2) << " ms.\n";
    return 0;
}
