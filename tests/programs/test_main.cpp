// The tests' main: a game started by a test has its output kept by this program, started again.

#include "platform/posix/output_pump.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (std::optional<int> pumped = vel::RunOutputPumpIfAsked(argc, argv)) return *pumped;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
