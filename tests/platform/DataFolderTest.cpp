/*
 * Checks how the data folder is chosen from the environment or set explicitly, that it is created
 * when its path is asked for, and that a failure is reported once. The choice is static state
 * shared by the tests, so the fixture resets it after each one, and environment variables are
 * changed only through a scoped guard.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/Log.h"

namespace fw {
namespace {

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    // A null value unsets the variable. Only the name's pointer is kept, so it must outlive the
    // guard; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::Set({}); }
    test::TempFolder temp;
};

TEST_F(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::Default(), "/data/xdg/fletchwin");
    }
    // Stays in force for both blocks below, while each inner guard restores XDG_DATA_HOME at its
    // closing brace.
    ScopedEnv home("HOME", "/home/archer");
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::Default(), "/home/archer/.local/share/fletchwin");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");  // not allowed by the XDG rules
        EXPECT_EQ(DataFolder::Default(), "/home/archer/.local/share/fletchwin");
    }
}

TEST_F(DataFolderTest, PathIsCreatedOnFirstUse) {
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Path(), temp.path() / "fletchwin");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "fletchwin"));
}

TEST_F(DataFolderTest, SetOverridesTheDefault) {
    // The empty last part adds a trailing separator, which the returned path must not have.
    DataFolder::Set(temp.path() / "saves" / "deep" / "");
    EXPECT_EQ(DataFolder::Path(), temp.path() / "saves" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "saves" / "deep"));

    DataFolder::Set("relative-saves");
    EXPECT_TRUE(DataFolder::Path().is_absolute());
    std::filesystem::remove(std::filesystem::current_path() / "relative-saves");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsLoggedOnce) {
    // A plain file occupies the path, so no directory can be made there.
    test::WriteBytes(temp / "file", "in the way");
    LogCapture log;
    DataFolder::Set(temp / "file");
    DataFolder::Path();
    DataFolder::Path();
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot create the data folder " + (temp / "file").string()), 1);
}

}  // namespace
}  // namespace fw
