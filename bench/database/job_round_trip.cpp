// The hop of one empty database job: from the UI thread's coroutine to the worker and back to the
// same coroutine on the UI thread's event loop, 10,000 times in a row.
#include "database_bench.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <vector>

namespace {

constexpr int jobs = 10000;

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    const AppDatabase database(folder.location(QStringLiteral("round_trip.sqlite")));
    for (int warmUp = 0; warmUp < 1000; ++warmUp) {
        co_await database.read([](SqlConnection&) {});
    }

    std::vector<double> microseconds;
    microseconds.reserve(jobs);
    QElapsedTimer clock;
    for (int job = 0; job < jobs; ++job) {
        clock.start();
        co_await database.read([](SqlConnection&) {});
        microseconds.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }

    QTextStream out(stdout);
    out << "### Database job round trip (empty job, UI thread -> worker -> UI thread)\n\n"
        << "| jobs | median (µs) | 99th percentile (µs) |\n|---|---|---|\n"
        << "| " << jobs << " | " << bench::figure(bench::median(microseconds)) << " | "
        << bench::figure(bench::percentile(microseconds, 0.99)) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
