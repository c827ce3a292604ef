#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/account/UAccountData.h"
#include "game/autoplay/FAutoPlayRun.h"
#include "game/frame/Constant.h"
#include "game/frame/FTime.h"

namespace {

// A save folder of its own for one test.
class AutoPlayRunTest : public ::testing::Test {
protected:
    AutoPlayRunTest() {
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("qv_autoplay_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "saves");
    }
    ~AutoPlayRunTest() override { std::filesystem::remove_all(folder); }

    FAutoPlaySetup Setup(std::uint64_t seed) const {
        FAutoPlaySetup setup;
        setup.Seed = seed;
        setup.DataFolder = folder / "saves";
        return setup;
    }

    // The account as the next start of the game reads it from the save folder.
    FAccountData AccountOnDisk() const {
        Constant::SetDataFolder(folder / "saves");
        FAccountData data;
        {
            qv::Engine engine;
            qv::Resources::ClearCache();
            EXPECT_TRUE(engine.scenes().LoadSceneFromText("Read", R"({"name": "Read", "objects": [
                {"name": "Tables", "components": [{"type": "UTableManager"}]},
                {"name": "Settings", "components": [{"type": "UGlobalData"}]},
                {"name": "Account", "components": [{"type": "UAccountData"}]}]})"));
            data = UAccountData::Inst()->GetAccountData();
        }
        Constant::SetDataFolder({});
        return data;
    }

    // One data row of a table text, by column name.
    struct FRow {
        const std::vector<std::string>& Header;
        std::vector<std::string>& Cells;
        std::string& operator[](const std::string& column) {
            const auto at = static_cast<std::size_t>(std::find(Header.begin(), Header.end(), column) - Header.begin());
            if (Cells.size() <= at) Cells.resize(at + 1);
            return Cells[at];
        }
    };

    // The shipped tables copied into the test's folder (once), with `change` applied to every data row
    // of one table.
    std::filesystem::path TablesWith(const std::string& table, const std::function<void(FRow&)>& change) const {
        const std::filesystem::path tables = folder / "tables";
        if (!std::filesystem::exists(tables)) {
            std::filesystem::create_directories(tables);
            for (const auto& entry : std::filesystem::directory_iterator(qv::Resources::Root() / "Datatable"))
                if (entry.path().extension() == ".csv")
                    std::filesystem::copy_file(entry.path(), tables / entry.path().filename());
        }
        const std::filesystem::path file = tables / (table + ".csv");
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        const std::vector<std::string> header = Split(line);
        std::string out = line + "\n";
        while (std::getline(in, line)) {
            std::vector<std::string> cells = Split(line);
            FRow row{header, cells};
            change(row);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0) out += ',';
                out += cells[i];
            }
            out += '\n';
        }
        in.close();
        std::ofstream(file, std::ios::trunc) << out;
        return tables;
    }

    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream stream(line);
        for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        return cells;
    }

    std::filesystem::path folder;
};

// A seed whose planet-1 run clears with a fresh character.
constexpr std::uint64_t kClearingSeed = 1;

TEST_F(AutoPlayRunTest, AFreshAccountPlaysToTheLobbyAndKeepsWhatTheRunWon) {
    const FAutoPlayRunRecord record = RunAutoPlayStage(Setup(kClearingSeed));
    ASSERT_EQ(record.Failure, "");
    ASSERT_TRUE(record.Cleared) << FormatAutoPlaySummary(record);

    const FAccountData account = AccountOnDisk();
    // The first clear of planet 1 pays 400 gold (the stage's FirstPlanetClear_Gold) on top of the run's gold and opens planet 2.
    EXPECT_EQ(account.Gold, record.GoldBanked + 400);
    EXPECT_GT(record.GoldBanked, 0);
    EXPECT_EQ(account.Cristal, 1000);
    EXPECT_EQ(account.MaxPlanetLevel, 2);
    EXPECT_EQ(account.CurPlanetLevel, 2);
    // One stage paid with energy (50 to 40); the account's clock moved on with the run, and the free refill
    // paid back at most a point for every whole minute of it.
    EXPECT_GT(account.Play, 40);
    EXPECT_LE(account.Play, 40 + static_cast<int>(record.ClockEndSeconds / 60));
    EXPECT_EQ(record.AccountGold, account.Gold);
    EXPECT_EQ(record.AccountCristal, account.Cristal);
}

TEST_F(AutoPlayRunTest, AFreshCharacterClearsPlanetOneAndTheSameSeedPlaysTheSameRun) {
    FAutoPlaySetup setup = Setup(kClearingSeed);
    setup.CharacterID = 1;
    setup.PlanetLevel = 1;
    const FAutoPlayRunRecord first = RunAutoPlayStage(setup);
    ASSERT_EQ(first.Failure, "");
    EXPECT_TRUE(first.Cleared) << FormatAutoPlaySummary(first);
    EXPECT_EQ(first.CharacterID, 1);
    EXPECT_EQ(first.PlanetLevel, 1);
    EXPECT_EQ(first.StageLevelReached, 15);  // the shipped stage plays fifteen levels
    EXPECT_GT(first.Kills, 10);
    EXPECT_FALSE(first.AbilitiesChosen.empty());

    std::filesystem::remove_all(setup.DataFolder);
    std::filesystem::create_directories(setup.DataFolder);
    const FAutoPlayRunRecord second = RunAutoPlayStage(setup);
    EXPECT_EQ(FormatAutoPlaySummary(second), FormatAutoPlaySummary(first));
    EXPECT_EQ(second.AbilitiesChosen, first.AbilitiesChosen);
    EXPECT_EQ(second.DamageTaken, first.DamageTaken);
}

TEST_F(AutoPlayRunTest, ADeathIsAnsweredByTheReviveAbilityThenByAPaidContinue) {
    FAutoPlaySetup setup = Setup(3);
    setup.Cristal = 300;  // the price of one continue (UIGP_Continue)
    // Chosen by the bot in the lobby: a character other than the first, on the second planet.
    setup.CharacterID = 3;
    setup.PlanetLevel = 2;
    // Only the revive ability is ever offered, and every monster hits hard enough to kill at once.
    setup.TablesFolder = TablesWith("Ability", [](FRow& row) { row["PROP"] = row["ID"] == "1028" ? "10" : "0"; });
    TablesWith("monster_id", [](FRow& row) { row["ATK_DAM"] = std::to_string(std::stof(row["ATK_DAM"]) * 100); });

    const FAutoPlayRunRecord record = RunAutoPlayStage(setup);
    ASSERT_EQ(record.Failure, "");
    EXPECT_EQ(record.CharacterID, 3);
    EXPECT_EQ(record.PlanetLevel, 2);
    ASSERT_FALSE(record.AbilitiesChosen.empty());
    EXPECT_EQ(record.AbilitiesChosen.front(), 1028);
    EXPECT_FALSE(record.Cleared);
    // Every revive taken brings the player back once, the crystals pay one continue, the last death ends the run.
    const auto revives = std::count(record.AbilitiesChosen.begin(), record.AbilitiesChosen.end(), 1028);
    EXPECT_EQ(record.Deaths, revives + 2);
    EXPECT_EQ(record.Continues, 1);
    EXPECT_EQ(AccountOnDisk().Cristal, 0);
}

TEST_F(AutoPlayRunTest, BrokenTablesAreReportedInsteadOfPlayed) {
    FAutoPlaySetup setup = Setup(1);
    setup.TablesFolder = TablesWith("monster_id", [](FRow& row) { row["HP"] = "lots"; });
    const FAutoPlayRunRecord record = RunAutoPlayStage(setup);
    EXPECT_NE(record.Failure.find("monster_id"), std::string::npos) << record.Failure;
    EXPECT_NE(FormatAutoPlaySummary(record).find("failed: "), std::string::npos);
}

}  // namespace
