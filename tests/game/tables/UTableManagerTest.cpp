/*
 * Adds a table manager to a fresh game object in a test engine and checks what it has loaded,
 * reading the tables through UTableManager::Inst(). Language and development mode are set in the
 * engine options before the component is added, so that its start-up sees them. The reload test
 * points the resource root at a copy of the tables, changes one file there and steps frames until
 * the manager notices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/tables/UTableManager.h"
#include "tests/support/EngineTest.h"

namespace {

using TableManagerTest = qv::test::EngineTest;

TEST_F(TableManagerTest, LoadsEveryShippedTableWhenItRegisters) {
    qv::LogCapture log;
    auto* manager = qv::GameObject::Create("Tables")->AddComponent<UTableManager>();
    EXPECT_EQ(UTableManager::Inst(), manager);
    EXPECT_EQ(manager->TablePath, "Datatable/");
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(UTableManager::Inst()->Monster.IsData(110101, 1));
    EXPECT_TRUE(UTableManager::Inst()->Character.IsData(1));
    ASSERT_NE(UTableManager::Inst()->_String.Get("T_GOODS_GOLD"), nullptr);
    EXPECT_EQ(*UTableManager::Inst()->_String.Get("T_GOODS_GOLD"), "Gold");
    EXPECT_FALSE(manager->ReloadTable());  // outside development runs the tables are read once
}

TEST_F(TableManagerTest, FollowsTheProgramLanguage) {
    engine.options().language = "ko";
    qv::GameObject::Create("Tables")->AddComponent<UTableManager>();
    EXPECT_EQ(UTableManager::Inst()->_String.Language, eLANGUAGE::Korea);
    EXPECT_EQ(*UTableManager::Inst()->_String.Get("T_GOODS_GOLD"), "골드");
}

TEST_F(TableManagerTest, DevelopmentRunReloadsAChangedTable) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "qv_manager_assets";
    std::filesystem::remove_all(root);
    // The root has to exist first, because the copy below creates just the last directory level,
    // Datatable.
    std::filesystem::create_directories(root);
    std::filesystem::copy(std::filesystem::path(QV_ASSETS_DIR) / "Datatable", root / "Datatable");
    const std::filesystem::path previousRoot = qv::Resources::Root();
    qv::Resources::SetRoot(root);
    engine.options().dev = true;
    qv::GameObject::Create("Tables")->AddComponent<UTableManager>();
    // Shows that the row is absent at first, so finding it later can come only from the reload.
    ASSERT_EQ(UTableManager::Inst()->Coupon.Find("DEVCODE"), nullptr);

    // The temporary stream closes at the end of this statement, so the row is on disk before the
    // frames run.
    std::ofstream(root / "Datatable" / "COUPON.csv", std::ios::app) << "DEVCODE,11000,5,,,,\n";
    qv::LogCapture log;
    StepFrames(60, 1.0 / 50);  // a little over a second of real time
    EXPECT_NE(UTableManager::Inst()->Coupon.Find("DEVCODE"), nullptr);
    EXPECT_TRUE(log.Contains("COUPON.csv 변화 감지 테이블 리로드"));
    qv::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

}  // namespace
