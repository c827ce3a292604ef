/*
 * Checks that trouble with save files reaches the player as text on the log line. One test plants
 * an unreadable file before the title loads; the others swap in file calls that refuse writes and
 * then try to save. The notice is shown while the engine steps, not by the save call itself, so
 * the tests step until the log line has text. File calls and notices are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/persist/AtomicFile.h"
#include "game/account/FAccountData.h"
#include "game/account/FLocalSaveFile.h"
#include "game/account/UAccountData.h"
#include "game/frame/Constant.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/support/EngineTest.h"

namespace {

class SaveDamageNoticeTest : public qv::test::EngineTest {
protected:
    // Notices left by an earlier test are taken and dropped here, or they could appear on this
    // test's log line.
    SaveDamageNoticeTest() {
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        FLocalSaveFile::TakeDamageNotices();
        FLocalSaveFile::TakeSaveFailures();
    }
    // The replaced file calls are reset first: a FullDisk is a local of the test body and is
    // already gone when this runs.
    ~SaveDamageNoticeTest() override {
        FLocalSaveFile::SetFileIo(nullptr);
        Constant::SetDataFolder({});
        FLocalSaveFile::TakeDamageNotices();
        FLocalSaveFile::TakeSaveFailures();
        std::filesystem::remove_all(folder);
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv_damage_notice_" + std::to_string(::getpid()));
};

TEST_F(SaveDamageNoticeTest, TheTitleTellsThePlayerThatADamagedSaveWasKept) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the title loads.
    std::ofstream(folder / "gdata", std::ios::binary) << "not a save file at all";
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    UI_Manager* ui = UI_Manager::Inst();
    ASSERT_NE(ui, nullptr);
    // Steps at most 120 times, 4 seconds of game time, and stops at the first text.
    for (int i = 0; i < 120 && ui->T_Log->text.empty(); ++i) Step(1.0 / 30);

    EXPECT_NE(ui->T_Log->text.find("The save file gdata could not be read: it was kept as gdata.damaged-"),
              std::string::npos)
        << ui->T_Log->text;
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept |= entry.path().filename().string().rfind("gdata.damaged-", 0) == 0;
    EXPECT_TRUE(kept) << "the damaged file stays beside the save";
}

// The system calls of a full disk: every write is refused.
class FullDisk : public qv::FileIo {
public:
    // Fails the way the system call does, with -1 and the reason in errno. That reason ends up in
    // the notice, which the test compares with strerror(ENOSPC).
    long Write(int, const void*, std::size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(SaveDamageNoticeTest, ASaveThatCannotBeWrittenIsToldOnScreenAndThePreviousOneStays) {
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    UI_Manager* ui = UI_Manager::Inst();
    ASSERT_NE(ui, nullptr);
    UAccountData* account = UAccountData::Inst();
    account->GetAccountData().Gold = 700;
    ASSERT_TRUE(account->SaveLocal());
    Step(1.0 / 30);
    // The line must be empty here, or the waiting loop below would stop at once on older text.
    ui->T_Log->text.clear();

    FullDisk full;
    FLocalSaveFile::SetFileIo(&full);
    account->GetAccountData().Gold = 800;
    EXPECT_FALSE(account->SaveLocal());
    // Both failures happen before any step, so a second notice would show up as a second line of
    // text.
    EXPECT_FALSE(account->SaveLocal());  // trying again tells once
    FLocalSaveFile::SetFileIo(nullptr);
    for (int i = 0; i < 120 && ui->T_Log->text.empty(); ++i) Step(1.0 / 30);
    const std::string shown = ui->T_Log->text;
    EXPECT_EQ(shown.rfind("00000000.adat could not be saved (", 0), 0u) << shown;
    EXPECT_NE(shown.find(std::string(std::strerror(ENOSPC)) + "). The previous save is kept."), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << "told once";

    FAccountData stored;
    // Reads the file back separately from the account in memory, which holds 800 by now; the file
    // must still hold 700.
    ASSERT_EQ(FLocalSaveFile("00000000.adat", "1.1.0").Load(stored), FLocalSaveFile::eLOAD_RESULT::Loaded);
    EXPECT_EQ(stored.Gold, 700);
}

// A string table without the notice's text still tells the player, in English.
TEST_F(SaveDamageNoticeTest, ANoticeIsNeverBlank) {
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    UI_Manager* ui = UI_Manager::Inst();
    ASSERT_NE(ui, nullptr);
    UAccountData::Inst()->GetAccountData();
    Step(1.0 / 30);
    ui->T_Log->text.clear();
    // Emptied after the title has loaded, so the lookup of the notice's text finds nothing when
    // the save fails.
    UTableManager::Inst()->_String = FTable_String{};

    FullDisk full;
    FLocalSaveFile::SetFileIo(&full);
    EXPECT_FALSE(UAccountData::Inst()->SaveLocal());
    FLocalSaveFile::SetFileIo(nullptr);
    for (int i = 0; i < 120 && ui->T_Log->text.empty(); ++i) Step(1.0 / 30);
    EXPECT_EQ(ui->T_Log->text.rfind("00000000.adat could not be saved (", 0), 0u) << ui->T_Log->text;
}

}  // namespace
