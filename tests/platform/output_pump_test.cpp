/*
 * Feeds packets through a Unix sequenced-packet socket pair into PumpOutput, and checks that the
 * file it leaves holds only the newest bytes, up to the given limit. It also checks that
 * RunOutputPumpIfAsked acts only when its own flag is present. Pumped writes any earlier content
 * and opens the file read-write without truncating it. It then sends each piece as one packet and
 * closes the sending end. After the pump returns, it reads the whole file back.
 */
#include "platform/posix/output_pump.h"
#include "support/test_platform.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vel {
namespace {

// The file the pump leaves after reading these pieces, each as one read.
std::string Pumped(const std::vector<std::string>& pieces, std::int64_t most,
                   const std::string& path, const std::string& before = "") {
    std::ofstream(path, std::ios::binary) << before;
    // The open does not truncate, so the old-content case shows that the pump itself drops what
    // was in the file.
    int file = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    int ends[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    for (const std::string& p : pieces)
        EXPECT_EQ(::send(ends[1], p.data(), p.size(), 0), static_cast<ssize_t>(p.size()));
    ::close(ends[1]);
    PumpOutput(ends[0], file, most);
    ::close(ends[0]);
    ::close(file);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(OutputPump, TheFileEndsAsTheNewestBytesAsManyAsItKeeps) {
    test::TempDir dir;
    std::string letters;
    // The alphabet repeated 40 times gives 1040 letters; with a limit of 300, only the last 300 of
    // them should remain.
    for (int i = 0; i < 26 * 40; ++i)
        letters += static_cast<char>('a' + i % 26);
    struct Case {
        std::vector<std::string> pieces;
        std::int64_t most;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {{}, 10, ""},
        {{"Error: no "}, 10, "Error: no "},
        {{"abc", "def", "ghij"}, 10, "abcdefghij"},
        {{"abc", "def", "ghij", "k"}, 10, "bcdefghijk"},
        // Beyond the size many times over, in pieces smaller and larger than half of it.
        {{"0123456", "789", "abcdefghijklmnopqrstuvwxyz", "AB", "C", "DEFGHIJ"}, 10, "ABCDEFGHIJ"},
        {{letters.substr(0, 500), letters.substr(500)}, 300, letters.substr(letters.size() - 300)},
        {{"x", "yz"}, 1, "z"},
    };
    for (const Case& c : cases) {
        std::string all;
        for (const auto& p : c.pieces)
            all += p;
        // On failure, the message shows the whole input and the limit, so the failing case can be
        // identified.
        EXPECT_EQ(Pumped(c.pieces, c.most, dir / "out.log"), c.kept) << all << " " << c.most;
    }
    // A file written at offsets: what was in it before is gone.
    EXPECT_EQ(Pumped({"new"}, 10, dir / "old.log", "an old and longer run"), "new");
}

TEST(OutputPump, OnlyItsOwnArgumentsMakeTheProgramAPump) {
    std::string self = "velmora", other = "/debug", flag = "--velmora-game-output", none = "0",
                word = "x";
    std::vector<char*> plain{self.data(), other.data()};
    // Without the flag, nothing is returned.
    EXPECT_FALSE(RunOutputPumpIfAsked(2, plain.data()).has_value());
    std::vector<char*> zero{self.data(), flag.data(), none.data()};
    // The flag followed by 0 and the flag followed by a non-number both give 2.
    EXPECT_EQ(RunOutputPumpIfAsked(3, zero.data()), 2);
    std::vector<char*> text{self.data(), flag.data(), word.data()};
    EXPECT_EQ(RunOutputPumpIfAsked(3, text.data()), 2);
}

} // namespace
} // namespace vel
