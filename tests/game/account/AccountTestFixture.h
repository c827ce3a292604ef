#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "game/account/FLocalSaveFile.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/Constant.h"
#include "game/frame/FTime.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/support/EngineTest.h"

// An account on a fixed clock in a save folder of its own, over a small character and string table:
// characters 1 and 2 open from the start, 3 locked.
class AccountTest : public qv::test::EngineTest {
protected:
    // Local time is the fixture's `now`, read at every call.
    class FixtureClock : public IWallClock {
    public:
        explicit FixtureClock(const std::int64_t& now) : _now(now) {}
        std::chrono::system_clock::time_point Now() const override {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(_now));
        }
        std::chrono::seconds UtcOffset(std::chrono::system_clock::time_point) const override {
            return std::chrono::seconds(0);
        }

    private:
        const std::int64_t& _now;
    };

    // 2024-03-18 12:00:00 local time.
    static constexpr std::int64_t Noon = 1710763200000;
    static constexpr std::int64_t Minute = 60'000;
    static constexpr std::int64_t Day = 86'400'000;

    AccountTest() {
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_account_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        FTime::SetClock(std::make_shared<FixtureClock>(now));
        qv::GameObject::Create("Tables")->AddComponent<UTableManager>();
        LoadTables("1,0\n2,0\n3,1\n");
        FLocalSaveFile::TakeDamageNotices();
        FLocalSaveFile::TakeSaveFailures();
    }
    ~AccountTest() override {
        FTime::SetClock(nullptr);
        Constant::SetDataFolder({});
        FLocalSaveFile::TakeDamageNotices();
        FLocalSaveFile::TakeSaveFailures();
        std::filesystem::remove_all(folder);
    }

    // Character rows "ID,LOCK" of the table the account is checked against: the manager's tables.
    void LoadTables(const std::string& characterRows) {
        FTableSet& tables = *UTableManager::Inst();
        tables = FTableSet{};
        const std::string header =
            "CHARACTER_ID,LOCK,GOODS_TYPE,GOODS_VALUE,CHARACTER_PREPEP,CHARACTER_IMG,NAME,SKILL_ICON,SKILL_NAME,"
            "SKILL_DESC,PURCHASE_STRING,INCREASE_HP,INCREASE_ATK,INCREASE_SKILL,INCREASE_GOLD\n";
        std::string rows;
        for (std::size_t at = 0; at < characterRows.size();) {
            const auto end = characterRows.find('\n', at);
            rows += characterRows.substr(at, end - at) + ",0,0,P,I,T_N,S,T_S,T_D,T_P,0.1,0.1,0.1,0.1\n";
            at = end + 1;
        }
        auto source = FTableSource::FromTexts(
            {{"character_id", header + rows},
             {"string",
              "STRING_ID,KR,EN\nT_POP_LOBBYBOX,{0} {1}을 받았습니다!,You received {1} {0}!\n"
              "T_GOODS_GOLD,골드,Gold\nT_GOODS_ZEM,크리스탈,Crystals\nT_GOODS_BULLET,에너지,Energy\n"}});
        EXPECT_TRUE(tables.Character.Init_CSV_Base(source, "character_id"));
        EXPECT_TRUE(tables._String.Init_CSV(source, "string"));
    }

    // The managers as the first scene holds them.
    UAccountData& Account() {
        if (!account) {
            qv::GameObject* object = qv::GameObject::Create("Managers");
            object->AddComponent<UGlobalData>();
            object->AddComponent<UI_Manager>()->MessageBoxPrefab = "Common/UI/Prefab/UIBP_MessageBox";
            account = object->AddComponent<UAccountData>();
        }
        return *account;
    }

    // The body of the newest message box on the screen.
    static std::string LastMessageBox() {
        const auto* box = dynamic_cast<const UIBP_MessageBox*>(UI_Manager::Inst()->GetPopupLast());
        return box && box->T_Body ? box->T_Body->text : std::string();
    }

    // Lets real time pass on the engine, so the account's periodic check runs.
    void WaitReal(double seconds) { StepFrames(static_cast<int>(std::ceil(seconds / 0.25)), 0.25); }

    std::filesystem::path Path(const std::string& name) const { return folder / name; }

    std::filesystem::path folder;
    std::int64_t now = Noon;
    UAccountData* account = nullptr;
};
