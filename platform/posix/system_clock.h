#pragma once

#include "core/platform.h"

#include <random>

namespace vel {

class SystemClock : public Clock {
  public:
    SystemClock();
    DateTime Now() override;
    double Random() override;

  private:
    std::mt19937 random_;
};

} // namespace vel
