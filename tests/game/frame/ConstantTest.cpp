/*
 * Checks where the save folder comes from and pins the version strings. A folder given to
 * SetDataFolder wins, then an absolute XDG_DATA_HOME, then .local/share below HOME. The
 * environment and the folder setting are shared by the whole process, so the test undoes both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/frame/Constant.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was not set at all.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Constant, SaveFolderComesFromTheSettingElseFromXdg) {
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Constant::GetRelativeAssetPath(), "/data/xdg/quorvane");
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Constant::GetRelativeAssetPath(), "/home/player/.local/share/quorvane");
    }
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Constant::GetRelativeAssetPath(), "/home/player/.local/share/quorvane");
    // The closing slash is dropped from the answer, and an empty path withdraws the setting.
    Constant::SetDataFolder("/tmp/saves/");
    EXPECT_EQ(Constant::GetRelativeAssetPath(), "/tmp/saves");
    Constant::SetDataFolder({});
    EXPECT_EQ(Constant::GetRelativeAssetPath(), "/home/player/.local/share/quorvane");
}

TEST(Constant, VersionsAndGuest) {
    EXPECT_EQ(Constant::GuestID, "00000000");
    EXPECT_EQ(Constant::GlobalVersion, "1.1.0");
    EXPECT_EQ(Constant::AccountVersion, "1.1.0");
    EXPECT_EQ(Constant::Extra01Version, "1.0.1");
}

}  // namespace
