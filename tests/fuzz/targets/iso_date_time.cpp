#include "core/utils/iso_date_time.h"
#include "fuzz_support.h"

#include <QtGlobal>

#include <chrono>
#include <cstring>

namespace {

using namespace std::chrono;

// The instants and days that reading gives.
const Instant firstInstant = sys_days{year{1} / January / 1};
const Instant lastInstant = sys_days{year{9999} / December / 31} + days{1} - microseconds{1};
const qint64 firstDay = QDate(1, 1, 1).toJulianDay();
const qint64 lastDay = QDate(9999, 12, 31).toJulianDay();

// A number from `from` to `to` chosen by `seed`.
qint64 within(quint64 seed, qint64 from, qint64 to)
{
    return from + qint64(seed % quint64(to - from + 1));
}

// Text to value to text to value: the two values agree.
void requireTextRoundTrip(const QString& text)
{
    if (const std::optional<Instant> value = iso_date_time::parseInstant(text)) {
        fuzz::require(iso_date_time::parseInstant(iso_date_time::formatInstant(*value)) == value,
                      "an instant read is written and read back as itself");
    }
    if (const std::optional<QDate> day = iso_date_time::parseCalendarDay(text)) {
        fuzz::require(iso_date_time::parseCalendarDay(iso_date_time::formatDate(*day)) == day,
                      "a day read is written and read back as itself");
    }
}

// Value to text to value, for an instant and a day that the input's first bytes choose.
void requireValueRoundTrip(const std::uint8_t* data, std::size_t size)
{
    quint64 seed = 0;
    if (size < sizeof seed) {
        return;
    }
    std::memcpy(&seed, data, sizeof seed);
    const Instant moment = instant::fromMicroseconds(
        within(seed, instant::toMicroseconds(firstInstant), instant::toMicroseconds(lastInstant)));
    fuzz::require(iso_date_time::parseInstant(iso_date_time::formatInstant(moment)) == moment,
                  "an instant written is read back as itself");
    const QDate day = QDate::fromJulianDay(within(seed, firstDay, lastDay));
    fuzz::require(iso_date_time::parseCalendarDay(iso_date_time::formatDate(day)) == day,
                  "a day written is read back as itself");
}

} // namespace

// Zone-less texts are local time: a zone with clock changes brings gaps and repeated hours.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", "America/New_York");
    }
    return 0;
}

// The ISO-8601 reader and writer of instants and calendar days.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    requireTextRoundTrip(fuzz::textOf(data, size));
    requireValueRoundTrip(data, size);
    return 0;
}
