/*
 * Condenses timing samples into single figures and formats them for printing.
 */
#include "support/statistics.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace bench {

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    // The median of 15 samples has rank ceil(7.5) = 8, the middle one; of 10 it has rank 5, the
    // lower of the two middle ones, without averaging.
    const auto rank = std::size_t(std::ceil(fraction * double(samples.size())));
    // The clamp lifts rank 0, from a fraction of 0, to the smallest sample.
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

double median(std::vector<double> samples)
{
    return percentile(std::move(samples), 0.5);
}

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QString figure(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace bench
