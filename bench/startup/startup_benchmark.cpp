// Time to first frame and resident memory at first frame of a signed-out Corvadi launch, side by
// side with a minimal Qt Quick program, alternating runs in one sitting. Each program runs
// offscreen in a throwaway profile of its own that lives through all its runs, so the measured
// launches are those of an installed app (the warm-up launch creates its files); the scene
// graph's render-loop log marks the first frame.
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

struct Series {
    Series(QString seriesName, QString programPath) : name(std::move(seriesName)), program(std::move(programPath)) {}

    QString name;
    QString program;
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

std::optional<Launch> launchOnce(const QString& program, const QTemporaryDir& profile)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    std::optional<Launch> launch;
    QByteArray output;
    while (!launch && process.waitForReadyRead(10000)) {
        output += process.readAll();
        if (output.contains("Frame rendered")) {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            launch = Launch{now, residentMegabytes(process.processId()), now};
        }
    }
    while (launch && process.waitForReadyRead(500)) {
        if (process.readAll().contains("Frame rendered")) {
            launch->millisecondsToSettled = double(clock.nsecsElapsed()) / 1e6;
        }
    }
    process.kill();
    process.waitForFinished();
    return launch;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = 15;
    std::vector<Series> series{{QStringLiteral("minimal Qt Quick window"), QStringLiteral(MINIMAL_WINDOW_PATH)},
                               {QStringLiteral("Corvadi, signed out"), QStringLiteral(CORVADI_PATH)}};

    for (int run = 0; run < runs + 1; ++run) {
        for (Series& each : series) {
            const std::optional<Launch> launch = launchOnce(each.program, *each.profile);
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
    const double timeRatio = bench::median(series[1].milliseconds) / bench::median(series[0].milliseconds);
    const double extraMemory = bench::median(series[1].megabytes) - bench::median(series[0].megabytes);
    out << "\nCorvadi / minimal: " << bench::figure(timeRatio, 2) << "x the time (goal at most 1.5x), "
        << bench::figure(extraMemory) << " MB more memory (goal at most 40 MB).\n";
    return 0;
}
