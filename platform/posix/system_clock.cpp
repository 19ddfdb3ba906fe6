/*
 * Answers the application's clock from the C library: local calendar time, a date in the C
 * library's locale, numbers in [0, 1) from a generator seeded with the start-up second, and
 * steady-clock milliseconds, which setting the wall clock does not move.
 */
#include "platform/posix/system_clock.h"

#include <chrono>
#include <ctime>
#include <string>

namespace vel {

SystemClock::SystemClock() : random_(static_cast<unsigned>(std::time(nullptr))) {}

DateTime SystemClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string SystemClock::GeneralDate(std::time_t when) {
    std::tm t{};
    if (!localtime_r(&when, &t)) return {};
    // A time of exactly 00:00:00 is shown as the date alone; a failed conversion or a text too
    // long for the buffer gives an empty string.
    bool midnight = t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0;
    char buf[128];
    size_t n = std::strftime(buf, sizeof buf, midnight ? "%x" : "%x %X", &t);
    return std::string(buf, n);
}

double SystemClock::Random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

std::int64_t SystemClock::Ticks() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace vel
