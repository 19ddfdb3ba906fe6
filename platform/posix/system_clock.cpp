#include "platform/posix/system_clock.h"

#include <ctime>

namespace vel {

SystemClock::SystemClock() : random_(static_cast<unsigned>(std::time(nullptr))) {}

DateTime SystemClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

double SystemClock::Random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

} // namespace vel
