#include "platform/posix/xdg_dirs.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace vel {
namespace {

// Sets an environment variable for one scope, and puts back what was there.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(XdgDirs, OnlyAnAbsoluteValueIsTakenElseTheHomeDefault) {
    ScopedEnv home("HOME", "/home/me");
    struct Case {
        const char* value;
        std::string dir;
    } cases[] = {
        {"/data/config", "/data/config"},
        {nullptr, "/home/me/.config"},
        {"", "/home/me/.config"},
        // Relative: the settings would follow the folder the launcher was started in.
        {"cfgrel", "/home/me/.config"},
        {"./config", "/home/me/.config"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(XdgDir("XDG_CONFIG_HOME", ".config"), c.dir) << (c.value ? c.value : "unset");
    }
}

// Without a usable HOME the account's own folder is home, never the folder started in.
TEST(XdgDirs, WithoutAnAbsoluteHomeTheAccountsFolderIsHome) {
    const std::string account = getpwuid(getuid())->pw_dir;
    ScopedEnv xdg("XDG_CONFIG_HOME", "cfgrel");
    for (const char* home : {static_cast<const char*>(nullptr), "", "rel/home"}) {
        ScopedEnv unusable("HOME", home);
        EXPECT_EQ(HomeFolder(), account) << (home ? home : "unset");
        EXPECT_EQ(XdgDir("XDG_CONFIG_HOME", ".config"), account + "/.config");
    }
}

} // namespace
} // namespace vel
