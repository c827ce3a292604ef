#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/account/FLocalSaveFile.h"
#include "game/frame/Constant.h"
#include "game/ui/UI_Manager.h"
#include "tests/support/EngineTest.h"

namespace {

class SaveDamageNoticeTest : public qv::test::EngineTest {
protected:
    SaveDamageNoticeTest() {
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        FLocalSaveFile::TakeDamageNotices();
    }
    ~SaveDamageNoticeTest() override {
        Constant::SetDataFolder({});
        FLocalSaveFile::TakeDamageNotices();
        std::filesystem::remove_all(folder);
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv_damage_notice_" + std::to_string(::getpid()));
};

TEST_F(SaveDamageNoticeTest, TheTitleTellsThePlayerThatADamagedSaveWasKept) {
    std::ofstream(folder / "gdata", std::ios::binary) << "not a save file at all";
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    UI_Manager* ui = UI_Manager::Inst();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 120 && ui->T_Log->text.empty(); ++i) Step(1.0 / 30);

    EXPECT_NE(ui->T_Log->text.find("The save file gdata could not be read: it was kept as gdata.damaged-"),
              std::string::npos)
        << ui->T_Log->text;
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept |= entry.path().filename().string().rfind("gdata.damaged-", 0) == 0;
    EXPECT_TRUE(kept) << "the damaged file stays beside the save";
}

}  // namespace
