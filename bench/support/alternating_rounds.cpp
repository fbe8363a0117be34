/*
 * Times a baseline and a measured run in pairs, awaiting each run to its end before the other
 * starts.
 */
#include "support/alternating_rounds.h"

namespace bench {

QCoro::Task<> timePair(PairedTimes& times, const TimedRun& baseline, const TimedRun& measured)
{
    double baselineMilliseconds = 0;
    double measuredMilliseconds = 0;
    // The number of ratios stored so far picks the order: after 0 or 2 pairs the baseline goes
    // first, after 1 or 3 the measured run.
    if (times.ratios.size() % 2 == 0) {
        baselineMilliseconds = co_await baseline();
        measuredMilliseconds = co_await measured();
    } else {
        measuredMilliseconds = co_await measured();
        baselineMilliseconds = co_await baseline();
    }
    times.baseline.push_back(baselineMilliseconds);
    times.measured.push_back(measuredMilliseconds);
    times.ratios.push_back(measuredMilliseconds / baselineMilliseconds);
}

QCoro::Task<PairedTimes> timePairs(int rounds, TimedRun baseline, TimedRun measured)
{
    PairedTimes times;
    for (int round = 0; round < rounds; ++round) {
        co_await timePair(times, baseline, measured);
    }
    co_return times;
}

} // namespace bench
