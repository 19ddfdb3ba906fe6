#include "support/test_platform.h"
#include "ui/local_path.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace vel {
namespace {

// A file chooser of the desktop hands its choice over as a file URL, which Qt reads as text:
// the bytes of a name that is not UTF-8 come back as U+FFFD and are found again on disk.
TEST(LocalPath, APathSpelledWithReplacementCharactersNamesTheFileOnDisk) {
    test::TempDir dir;
    dir.WriteFile("caf\xE9/\xE9.vel", "");
    dir.WriteFile("caf\xC3\xA9/plain.vel", "");
    dir.WriteFile("two/a\xE9", "");
    dir.WriteFile("two/a\xE8", "");
    auto chosen = [&dir](const std::string& encoded) {
        return ui::LocalPath(
            QUrl("file://" + QString::fromStdString(dir.path() + encoded)).toLocalFile());
    };
    struct Case {
        const char* what;
        std::string encoded, bytes;
    } cases[] = {
        {"a file in a folder, both not UTF-8", "/caf%E9/%E9.vel", dir / "caf\xE9/\xE9.vel"},
        {"a new file in such a folder", "/caf%E9/new.vel", dir / "caf\xE9/new.vel"},
        {"UTF-8 names as they are", "/caf%C3%A9/plain.vel", dir / "caf\xC3\xA9/plain.vel"},
        {"two names that show alike stay as given", "/two/a%E9", dir / "two/a\xEF\xBF\xBD"},
        {"a folder alone", "/caf%E9", dir / "caf\xE9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosen(c.encoded), c.bytes) << c.what;
    EXPECT_EQ(ui::LocalPath(""), "");
}

} // namespace
} // namespace vel
