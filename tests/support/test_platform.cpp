/*
 * Tests queue expected dialogs with the Expect methods. Each dialog the code opens takes the front
 * step through Next, is checked against it, and returns the scripted answer. Steps still queued at
 * destruction are reported. TempDir owns a randomly named folder that is removed on destruction,
 * and TestPlatform builds its paths on it.
 */
#include "support/test_platform.h"

#include "core/controls.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace vel::test {

namespace {
// Names let EXPECT_STREQ print readable values when buttons or icons differ. A value outside the
// listed cases gives "?".
const char* ButtonsName(MsgButtons b) {
    switch (b) {
    case MsgButtons::OK:
        return "OK";
    case MsgButtons::OKCancel:
        return "OKCancel";
    case MsgButtons::YesNo:
        return "YesNo";
    case MsgButtons::YesNoCancel:
        return "YesNoCancel";
    }
    return "?";
}
const char* IconName(MsgIcon i) {
    switch (i) {
    case MsgIcon::None:
        return "None";
    case MsgIcon::Information:
        return "Information";
    case MsgIcon::Exclamation:
        return "Exclamation";
    case MsgIcon::Question:
        return "Question";
    case MsgIcon::Critical:
        return "Critical";
    }
    return "?";
}
} // namespace

ScriptedDialogs::~ScriptedDialogs() {
    // Each leftover step counts as one failure, so a test that scripts a dialog the code never
    // opens does not pass.
    for (const auto& s : script_)
        ADD_FAILURE() << "scripted dialog never shown: " << s.message.text << s.title << s.prompt;
}

void ScriptedDialogs::ExpectMessage(const std::string& text, const std::string& title,
                                    MsgButtons buttons, MsgIcon icon, MsgAnswer answer,
                                    std::optional<int> defaultButton) {
    Step s{Step::Message, {text, title, buttons, icon, 1}, "", "", "", answer};
    s.defaultButton = defaultButton;
    script_.push_back(s);
}

void ScriptedDialogs::ExpectBrowse(const std::string& title, const std::string& answer) {
    script_.push_back(Step{Step::Browse, {}, title, "", answer, MsgAnswer::OK});
}

void ScriptedDialogs::ExpectInput(const std::string& prompt, const std::string& title,
                                  const std::string& answer, std::optional<std::string> proposed) {
    Step s{Step::Input, {}, title, prompt, answer, MsgAnswer::OK};
    s.proposed = std::move(proposed);
    script_.push_back(s);
}

ScriptedDialogs::Step ScriptedDialogs::Next(Step::Kind kind, const std::string& what) {
    // Steps are consumed strictly in order. A dialog of the right kind still fails if another kind
    // is at the front, and the throw stops code that would otherwise keep asking.
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "unexpected dialog: " << what;
        throw UnscriptedDialog{what};
    }
    Step s = script_.front();
    script_.pop_front();
    return s;
}

MsgAnswer ScriptedDialogs::MsgBox(const Message& m) {
    Step s = Next(Step::Message, "message box \"" + m.text + "\" titled \"" + m.title + "\"");
    // A mismatch is recorded, but the scripted answer is still returned, so the test goes on and
    // reports every difference.
    EXPECT_EQ(s.message.text, m.text);
    EXPECT_EQ(s.message.title, m.title);
    EXPECT_STREQ(ButtonsName(s.message.buttons), ButtonsName(m.buttons));
    EXPECT_STREQ(IconName(s.message.icon), IconName(m.icon));
    // The default button is compared only when the step gave one, so scripts that don't care about
    // it can leave it out.
    if (s.defaultButton) {
        EXPECT_EQ(*s.defaultButton, m.defaultButton) << "default of " << m.text;
    }
    return s.answer;
}

std::string ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& proposed) {
    Step s = Next(Step::Input, "input box \"" + prompt + "\"");
    EXPECT_EQ(s.prompt, prompt);
    EXPECT_EQ(s.title, title);
    if (s.proposed) {
        EXPECT_EQ(*s.proposed, proposed) << "proposed answer of " << prompt;
    }
    return s.answerText;
}

std::string ScriptedDialogs::BrowseForFolder(const std::string& title) {
    Step s = Next(Step::Browse, "folder picker \"" + title + "\"");
    EXPECT_EQ(s.title, title);
    return s.answerText;
}

void ScriptedDialogs::ExpectOpen(const std::string& title, const std::string& answer) {
    script_.push_back(Step{Step::Open, {}, title, "", answer, MsgAnswer::OK});
}

void ScriptedDialogs::ExpectSave(const std::string& title, const std::string& answer) {
    script_.push_back(Step{Step::Save, {}, title, "", answer, MsgAnswer::OK});
}

std::string ScriptedDialogs::OpenFileDialog(const std::string& title,
                                            const std::vector<FileFilter>&, const std::string&) {
    Step s = Next(Step::Open, "open file dialog \"" + title + "\"");
    EXPECT_EQ(s.title, title);
    return s.answerText;
}

std::string ScriptedDialogs::SaveFileDialog(const std::string& title,
                                            const std::vector<FileFilter>&, const std::string&) {
    Step s = Next(Step::Save, "save file dialog \"" + title + "\"");
    EXPECT_EQ(s.title, title);
    return s.answerText;
}

void ScriptedDialogs::PopupMenu(MenuItem& menu, const Control* anchor) {
    // With onPopupMenu set, the base class handles the menu. Otherwise the anchor is stored in
    // popupAnchor, the test fails, and the throw unwinds the caller.
    if (onPopupMenu) return QuietDialogs::PopupMenu(menu, anchor);
    popupAnchor = anchor;
    ADD_FAILURE() << "unexpected pop-up menu " << menu.Name();
    throw UnscriptedDialog{menu.Name()};
}

TempDir::TempDir() {
    std::random_device rd;
    std::ostringstream name;
    // Two random_device draws printed in hex name the folder, so concurrent test runs are unlikely
    // to collide.
    name << "velmora-test-" << std::hex << rd() << rd();
    path_ = (std::filesystem::temp_directory_path() / name.str()).string();
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::MakeDir(const std::string& rel) const {
    std::filesystem::create_directories(*this / rel);
}

void TempDir::WriteFile(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p(*this / rel);
    // Parent folders are created first, so a path several levels deep can be written in one call.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::optional<std::string> TempDir::ReadFile(const std::string& rel) const {
    std::ifstream in(*this / rel, std::ios::binary);
    // A file that cannot be opened, including a missing one, yields nothing rather than an empty
    // string.
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TestFolders::TestFolders() {
    dir.MakeDir("start");
    dir.MakeDir("home");
}

// TestFolders is the first base, so its folders exist before PlatformDouble receives the start,
// home and program paths.
TestPlatform::TestPlatform() : PlatformDouble(dir / "start", dir / "home", dir / "program") {}

} // namespace vel::test
