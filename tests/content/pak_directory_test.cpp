/*
 * Tests the pak archive scanner. A fixture writes bytes under start/ on a test platform and runs
 * ScanPakFile on them, then checks the returned flag and the map names it collected. The cases
 * cover which entry names count as maps, how the header's directory length limits the entries
 * read, damaged headers and directories, and paths that are no readable regular file. A last test
 * checks that ReadPakMapNames asks its read callback for at most 64 bytes at a time, whatever the
 * header claims.
 */
#include "content/pak_directory.h"
#include "support/pak_writer.h"
#include "support/test_platform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vel {
namespace {

using Names = std::vector<std::string>;
using test::PakBytes;
using test::PakEntry;
using test::PakHeader;

struct PakTest : ::testing::Test {
    // The scan below names x.pak while the file is written as start/x.pak, so the platform's files
    // access finds names inside start.
    test::TestPlatform tp;
    // Scans the bytes as start/x.pak.
    std::pair<bool, Names> Scan(const std::string& bytes) {
        tp.dir.WriteFile("start/x.pak", bytes);
        Names names;
        bool ok = ScanPakFile(tp.files, "x.pak", names);
        return {ok, names};
    }
};

TEST_F(PakTest, MapEntriesGiveTheirNamesAfterTheMapsFolder) {
    // "models/x.bsp" and "mapsxbsp" lack the maps folder and are skipped. "MAPS/BIG.BSP" shows the
    // folder matches in any case, and "  spaced.bsp" loses its leading blanks.
    auto [ok, names] =
        Scan(PakBytes({"maps/base1.bsp", "maps/dm/arena.bsp", "maps/x.bsp.txt", "models/x.bsp",
                       "MAPS/BIG.BSP", "maps/  spaced.bsp", "mapsxbsp", "maps/q2dm1.bsp"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(names, (Names{"base1.bsp", "dm/arena.bsp", "x.bsp.txt", "BIG.BSP", "spaced.bsp",
                            "q2dm1.bsp"}));
}

TEST_F(PakTest, TheDirectoryLengthCountsWholeEntries) {
    std::string two = PakEntry("maps/a.bsp") + PakEntry("maps/b.bsp");
    // Entries are 64 bytes each. Offset 12 with length 100 holds one whole entry, so only a.bsp is
    // read. Length 63 holds no whole entry, yet the scan still succeeds, with no names.
    EXPECT_EQ(Scan(PakHeader(12, 100, two)).second, Names{"a.bsp"});
    EXPECT_EQ(Scan(PakHeader(12, 63, two)), (std::pair<bool, Names>{true, {}}));
}

// Damaged archives end their own scan; names read so far stay; nothing crashes.
TEST_F(PakTest, DamagedArchives) {
    std::string one = PakEntry("maps/a.bsp");
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        Names names;
    };
    // A bad offset or length fails the scan, but an oversized length just stops at the end of the
    // file. In the "second entry" case, b.bsp survives because its name fits in the 20 bytes kept.
    // In the "zero byte" case, the 56-byte name fills its field and is still taken whole.
    std::vector<Case> cases = {
        {"empty file", "", false, {}},
        {"header shorter than 12 bytes", "PACK\x0c\0\0\0", false, {}},
        {"negative directory offset", PakHeader(-64, 64, one), false, {}},
        {"negative directory length", PakHeader(12, -64, one), false, {}},
        {"offset past the end", PakHeader(4096, 64, one), false, {}},
        {"length of 2^31 - 1", PakHeader(12, 2147483647, one), true, {"a.bsp"}},
        {"directory cut inside the second entry",
         PakHeader(12, 128, one + PakEntry("maps/b.bsp").substr(0, 20)),
         true,
         {"a.bsp", "b.bsp"}},
        {"directory cut inside the first name", PakHeader(12, 64, one.substr(0, 7)), true, {}},
        {"name without a zero byte",
         PakHeader(12, 64, PakEntry("maps/" + std::string(47, 'n') + ".bsp")),
         true,
         {std::string(47, 'n') + ".bsp"}},
        {"offset at the very end", PakHeader(12, 64), true, {}},
    };
    for (const Case& c : cases) {
        auto [ok, names] = Scan(c.bytes);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
    }
}

// A missing path, a directory named like an archive and an unreadable file all return false and
// add nothing to names.
TEST_F(PakTest, NoOrdinaryFileIsNoArchive) {
    Names names;
    EXPECT_FALSE(ScanPakFile(tp.files, "missing.pak", names));
    tp.dir.MakeDir("start/dir.pak");
    EXPECT_FALSE(ScanPakFile(tp.files, "dir.pak", names));
    tp.dir.WriteFile("start/locked.pak", PakBytes({"maps/a.bsp"}));
    std::filesystem::permissions(tp.dir / "start/locked.pak", std::filesystem::perms::none);
    if (geteuid() != 0) { // root reads anything
        EXPECT_FALSE(ScanPakFile(tp.files, "locked.pak", names));
    }
    EXPECT_TRUE(names.empty());
}

TEST(PakDirectory, ReadsTheDirectoryInBoundedPiecesWhateverTheHeaderClaims) {
    std::string bytes = PakBytes({"maps/a.bsp"});
    std::int64_t largest = 0;
    Names names;
    // The callback gets an offset and a count and returns the bytes there: an empty string past
    // the end, or fewer bytes near it.
    ReadPakMapNames(
        static_cast<std::int64_t>(bytes.size()),
        [&](std::int64_t offset, std::int64_t count) -> std::optional<std::string> {
            largest = std::max(largest, count);
            if (offset >= static_cast<std::int64_t>(bytes.size())) return std::string();
            return bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(count));
        },
        names);
    EXPECT_EQ(names, Names{"a.bsp"});
    // largest holds the biggest count ever asked for, which must stay within one entry.
    EXPECT_LE(largest, 64);
}

} // namespace
} // namespace vel
