#include "game/autoplay/FAutoPlayRun.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/autoplay/FAutoPlayAccountSetup.h"
#include "game/account/UAccountData.h"
#include "game/autoplay/UAutoPlay.h"
#include "game/frame/Constant.h"
#include "game/frame/FTime.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"

namespace {

// A run that has not reached its result after this much game time is stuck.
constexpr double kMaxGameSeconds = 30 * 60;

// The account's wall clock: a fixed noon, moved on by the account's time before the run (`offset`), by the
// engine's real time while the run plays and by the player's waits. Every run of the same set-up sees the
// same moments.
class FAutoPlayWallClock : public IWallClock {
public:
    explicit FAutoPlayWallClock(double offsetSeconds) : _offset(offsetSeconds) {}
    std::chrono::system_clock::time_point Now() const override {
        qv::Engine* engine = qv::Engine::TryGet();
        const double seconds = _offset + (engine ? engine->clock().unscaledTime : 0.0);
        return kNoon + std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    }
    std::chrono::seconds UtcOffset(std::chrono::system_clock::time_point) const override {
        return std::chrono::seconds{0};
    }
    void Wait(double seconds) { _offset += seconds; }
    double Seconds() const { return std::chrono::duration<double>(Now() - kNoon).count(); }

private:
    static constexpr std::chrono::system_clock::time_point kNoon{
        std::chrono::seconds{1767268800}};  // 2026-01-01 12:00 UTC
    double _offset;
};

// What a run changes in the process (clock, save folder), put back when it ends.
class FRunScope {
public:
    explicit FRunScope(const FAutoPlaySetup& setup)
        : Clock(std::make_shared<FAutoPlayWallClock>(setup.ClockSeconds)),
          _folder(Constant::GetRelativeAssetPath()),
          _tables(UTableManager::GetTableFolder()) {
        FTime::SetClock(Clock);
        if (!setup.DataFolder.empty()) Constant::SetDataFolder(setup.DataFolder);
        UTableManager::SetTableFolder(setup.TablesFolder);
    }
    ~FRunScope() {
        FTime::SetClock(nullptr);
        Constant::SetDataFolder(_folder);
        UTableManager::SetTableFolder(_tables);
    }
    FRunScope(const FRunScope&) = delete;
    FRunScope& operator=(const FRunScope&) = delete;

    const std::shared_ptr<FAutoPlayWallClock> Clock;

private:
    std::filesystem::path _folder;
    std::filesystem::path _tables;
};

}  // namespace

FAutoPlayRunRecord RunAutoPlayStage(const FAutoPlaySetup& setup) {
    FAutoPlayRunRecord record;
    record.Seed = setup.Seed;
    record.CharacterID = setup.CharacterID;
    record.PlanetLevel = setup.PlanetLevel;
    record.StatLevel = setup.StatLevel;

    const FRunScope scope(setup);
    qv::EngineOptions options;
    options.headless = true;
    qv::Engine engine(options);
    qv::Resources::ClearCache();
    qv::Random::Seed(setup.Seed);
    if (!engine.scenes().LoadScene("Title")) {
        record.Failure = "the title scene did not load";
        return record;
    }
    const UTableManager* tables = UTableManager::Inst();
    if (!tables || !tables->IsComplete()) {
        record.Failure = "the tables did not load:\n" + (tables ? tables->FailureText() : "no table manager");
        return record;
    }
    record.Failure = PrepareAutoPlayAccount(setup);
    if (!record.Failure.empty()) return record;
    UAccountData& title = *UAccountData::Inst();  // the title's: each scene holds its own manager
    if (setup.BuyStatLevels) BuyStatLevelsAsGoldAllows(title);
    // The account's periodic check pays the refill on the first frame.
    const double energyWait = static_cast<double>(PlayEnergyWaitMs(title)) / 1000.0;
    scope.Clock->Wait(energyWait);
    const double clockStart = scope.Clock->Seconds();

    qv::GameObject* object = qv::GameObject::Create("AutoPlay");
    UAutoPlay* bot = object->AddComponent<UAutoPlay>();
    bot->Goal = {FAutoPlayGoal::eKIND::Lobby, 0};
    bot->CharacterID = setup.CharacterID;
    bot->PlanetLevel = setup.PlanetLevel;
    bot->RunBase = record;
    bot->RandomAbilityPicks = setup.RandomAbilityPicks;
    const auto maxFrames = static_cast<std::uint64_t>(kMaxGameSeconds / kAutoPlayFrameSeconds);
    for (std::uint64_t frame = 0; frame < maxFrames && !engine.quitRequested(); ++frame)
        engine.Step(kAutoPlayFrameSeconds);
    // What the account holds back in the lobby, read while the lobby's manager is still there.
    FAccountData held;
    if (UAccountData* account = UAccountData::Inst()) held = account->GetAccountData();
    engine.NotifyQuit();

    if (bot->Records().empty()) {
        record.Failure = "the run did not reach its result within " +
                         std::to_string(static_cast<int>(kMaxGameSeconds)) + " s of game time";
        return record;
    }
    record = bot->Records().back();
    if (!bot->IsDone()) record.Failure = "the bot did not get back to the lobby after the result";
    record.Account = setup.Account;
    record.AccountRun = setup.AccountRun;
    record.EnergyWaitSeconds = energyWait;
    record.ClockStartSeconds = clockStart;
    record.ClockEndSeconds = scope.Clock->Seconds();
    record.AccountGold = held.Gold;
    record.AccountCristal = held.Cristal;
    return record;
}

std::string FormatAutoPlaySummary(const FAutoPlayRunRecord& record) {
    char line[256];
    std::snprintf(
        line, sizeof line, "autoplay: character %d, planet %d, %s, stage level %d, kills %d, gold %lld, %.1f s",
        record.CharacterID, record.PlanetLevel, record.Cleared ? "cleared" : "not cleared", record.StageLevelReached,
        record.Kills, static_cast<long long>(record.GoldBanked), record.GameSeconds);
    std::string summary = line;
    if (!record.Failure.empty()) summary += " (failed: " + record.Failure + ")";
    return summary;
}
