#include "platform/posix/xdg_dirs.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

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

} // namespace
} // namespace vel
