#pragma once

#include "core/platform.h"

#include <random>

namespace vel {

class SystemClock : public Clock {
  public:
    SystemClock();
    DateTime Now() override;
    double Random() override;
    // In the C library's locale (the user's, once the application has set it).
    std::string GeneralDate(std::time_t when) override;
    std::int64_t Ticks() override;

  private:
    std::mt19937 random_;
};

} // namespace vel
