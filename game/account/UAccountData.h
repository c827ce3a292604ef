#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/account/FAccountData.h"
#include "game/account/FExtraData01.h"
#include "game/account/FLocalSaveFile.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/Constant.h"
#include "game/frame/USingleton.h"
#include "game/tables/FGoods.h"

// The player's account: loads it on first use, changes currencies and play energy with
// notifications, refills energy for free over time, notices day changes and saves on request.
class UAccountData : public USingleton<UAccountData> {
public:
    // Gold and crystals never go beyond this.
    static constexpr std::int64_t MaxGoodsCount = 9'999'999'999;

    float PlanetLevel_GoldRate = 1.5f;
    float PresentBox_TimeBox_RewardSec = 10800;
    std::int32_t PresentBox_ADBox_MaxRewardCount = 3;
    // Buff won in the lobby's stage box, given at the next stage start. Not saved; the manager of the
    // next scene takes it over.
    std::int32_t AdvertisementBuffID = 0;
    bool ClearMaxPlanetLevel = false;
    std::int32_t MaxPlayChargeCount = 999;
    // The free refill stops here.
    std::int32_t MaxPlayFreeChargeCount = 50;
    std::int64_t PlayFreeChargeSecond = 60;
    std::int32_t ConsumePlayCountPerPlay = 10;
    std::optional<FAccountData> AccountData;
    std::optional<FExtraData01> ExtraData01;
    std::string SavePath_AccountData;
    std::string SavePath_ExtraData01 = "extra01.adat";
    ComDelegate ChangedPlayDelegate;
    ComDelegate ChangedGoldDelegate;
    ComDelegate ChangedCristalDelegate;
    ComDelegate NextDayDelegate;

    void Start() override;
    // A quit (the window closed, a quit signal) keeps what is loaded.
    void OnApplicationQuit() override;

    FAccountData& GetAccountData();
    // Forgets the loaded record and loads it again (after a sign-in).
    FAccountData& ReloadAccountData();
    // False when the file could not be written (a full or read-only data folder): the previous save
    // stays on disk and the reason is in the error log.
    bool SaveLocal();
    FExtraData01& GetExtraData01();
    bool SaveExtra01();

    // None (after a report) when the account lacks the character.
    FCharacterData* GetCharacterData(int id);
    FCharacterData* GetCurrentCharacterData();
    // Neighbours in the account's order, wrapping around.
    int GetPrevCharacterID(int id);
    int GetNextCharacterID(int id);

    void SetPlay(int val);
    void AddPlay(int val);
    bool IsEnableConsumePlay();
    void ConsumePlay();

    void SetGold(std::int64_t val);
    void AddGold(std::int64_t val);
    void SetCristal(std::int64_t val);
    void AddCristal(std::int64_t val);
    // Pays the goods in, gold grown by the highest planet's money rate; the amount paid.
    std::int64_t AddGoods(const FGoods& goods);

    float GetMoneyRate_ByCurPlanetLevel();
    float GetMoneyRate_ByMaxPlanetLevel();

protected:
    void _ResetInstance() override;
    void OnDestroy() override;

private:
    // Moves what a loaded record holds outside its range to the nearest valid value, reports it once and saves.
    void _CheckLoadedValues();
    void _CalcPlayFreeCharge();
    // One pass of the periodic check: the free refill, then the day change.
    void _CheckTime();
    qv::Routine CO_CheckTime();
    static std::int64_t _ClampGoods(std::int64_t val);
    static std::int64_t _BoundedChange(std::int64_t val);

    std::optional<FLocalSaveFile> _AccountFile;
    FLocalSaveFile _ExtraFile{SavePath_ExtraData01, Constant::Extra01Version};
};
