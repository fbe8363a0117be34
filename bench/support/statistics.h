#pragma once

#include <QString>

class QElapsedTimer;

#include <vector>

// Summaries of repeated measurements.
namespace bench {

// The value below which `fraction` (0..1) of the samples lie, by the nearest-rank method.
double percentile(std::vector<double> samples, double fraction);
double median(std::vector<double> samples);

// The timer's running time in milliseconds, to the nanosecond.
double millisecondsSince(const QElapsedTimer& timer);

// "12.3" style figures for the printed tables.
QString figure(double value, int decimals = 1);

} // namespace bench
