#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

// Two things timed in pairs of runs, side by side in the same sitting: a baseline (a plain read,
// a view model's reload) and what is measured against it. Each pair meets the same load on the
// machine, so the median of the pairs' ratios is steadier than the ratio of the two medians.
namespace bench {

// One timed run, in milliseconds.
using TimedRun = std::function<QCoro::Task<double>()>;

struct PairedTimes {
    std::vector<double> baseline;
    std::vector<double> measured;
    // Of each pair: measured / baseline.
    std::vector<double> ratios;
};

// One more pair; the two take turns going first, so neither always meets a warmer cache.
[[nodiscard]] QCoro::Task<> timePair(PairedTimes& times, const TimedRun& baseline, const TimedRun& measured);
// `rounds` pairs in a row.
[[nodiscard]] QCoro::Task<PairedTimes> timePairs(int rounds, TimedRun baseline, TimedRun measured);

} // namespace bench
