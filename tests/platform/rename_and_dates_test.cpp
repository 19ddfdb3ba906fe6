/*
 * Tests RenameNoReplace, which moves a file only when nothing is at the target, and
 * PosixFileSystem::Rename built on it. It then checks SystemClock's date text under a fixed zone
 * and the C locale, and the range of its random numbers. ZoneAndLocale saves TZ, sets it to UTC
 * for each test, and restores or unsets it afterwards; each change is followed by tzset so the C
 * library rereads it.
 */
#include "platform/posix/posix_file_system.h"
#include "platform/posix/rename_no_replace.h"
#include "platform/posix/system_clock.h"
#include "support/test_platform.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(RenameNoReplace, MovesAFileButNeverOntoAnotherOne) {
    test::TempDir dir;
    dir.WriteFile("maps/q2dm1.bsp", "one");
    dir.WriteFile("maps/q2dm2.bsp", "two");
    dir.MakeDir("maps/folder");
    // An existing file, an existing folder, a missing source and a missing target folder all make
    // the move fail, leaving both files as they were.
    EXPECT_FALSE(RenameNoReplace(dir / "maps/q2dm1.bsp", dir / "maps/q2dm2.bsp"));
    EXPECT_FALSE(RenameNoReplace(dir / "maps/q2dm1.bsp", dir / "maps/folder"));
    EXPECT_FALSE(RenameNoReplace(dir / "maps/missing.bsp", dir / "maps/q2dm3.bsp"));
    EXPECT_FALSE(RenameNoReplace(dir / "maps/q2dm1.bsp", dir / "nowhere/q2dm3.bsp"));
    EXPECT_EQ(dir.ReadFile("maps/q2dm1.bsp"), "one");
    EXPECT_EQ(dir.ReadFile("maps/q2dm2.bsp"), "two");
    EXPECT_TRUE(RenameNoReplace(dir / "maps/q2dm1.bsp", dir / "maps/q2dm3.bsp"));
    EXPECT_EQ(dir.ReadFile("maps/q2dm3.bsp"), "one");
    EXPECT_FALSE(dir.ReadFile("maps/q2dm1.bsp").has_value());

    // Through the file system: another spelling of the name itself is no move at all.
    PosixFileSystem fs(dir.path(), dir.path());
    // A rename to the same file under another spelling succeeds and changes nothing.
    EXPECT_TRUE(fs.Rename("MAPS\\Q2DM3.BSP", "maps\\q2dm3.bsp"));
    // Q2DM2 resolves to the existing q2dm2.bsp, so the rename is refused.
    EXPECT_FALSE(fs.Rename("maps\\q2dm3.bsp", "maps\\Q2DM2.bsp"));
    EXPECT_EQ(dir.ReadFile("maps/q2dm2.bsp"), "two");
    EXPECT_EQ(dir.ReadFile("maps/q2dm3.bsp"), "one");
}

struct ZoneAndLocale : ::testing::Test {
    std::string oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
    bool hadTz = std::getenv("TZ") != nullptr;
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // The C locale keeps the date format independent of the machine's settings.
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override {
        if (hadTz)
            ::setenv("TZ", oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_F(ZoneAndLocale, AFileDateIsTheShortDateThenTheTimeUnlessItIsMidnight) {
    SystemClock clock;
    EXPECT_EQ(clock.GeneralDate(1797154205), "12/13/26 09:30:05");
    // A time exactly at midnight shows the date only; one second later, the time is added.
    EXPECT_EQ(clock.GeneralDate(1796169600), "12/02/26");
    EXPECT_EQ(clock.GeneralDate(1796169601), "12/02/26 00:00:01");
    ::setenv("TZ", "UTC-2", 1); // two hours east: midnight there is 22:00 UTC
    ::tzset();
    // Midnight is judged in local time: 7200 seconds before the UTC value is midnight in this
    // zone.
    EXPECT_EQ(clock.GeneralDate(1796169600 - 7200), "12/02/26");
}

TEST(SystemClock, RandomNumbersStayBelowOne) {
    SystemClock clock;
    double low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        double r = clock.Random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // With 10000 draws, both a value below 0.01 and one above 0.99 are all but certain if the
    // whole range is used.
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

} // namespace
} // namespace vel
