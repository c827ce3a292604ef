#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Every test run gets its own data folder, so no test reads or writes the player's real saves, and its own
// scratch folder behind testing::TempDir(), so runs side by side never share a file.
class DataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane_tests_XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) {
            folder_ = made;
            setenv("XDG_DATA_HOME", made, 1);
            std::error_code ec;
            if (std::filesystem::create_directory(folder_ / "scratch", ec))
                setenv("TEST_TMPDIR", (folder_ / "scratch").c_str(), 1);
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kDataFolder =
    ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

}  // namespace
