#include "game/account/FAccountData.h"

#include <algorithm>

#include "engine/persist/NrbfList.h"
#include "game/account/FSaveRecordReader.h"
#include "game/account/UAccountData.h"
#include "game/frame/FTime.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

namespace {

constexpr std::string_view AchievementEnumName = "eACHIEVEMENT";

}  // namespace

void FAccountData::InitFile() {
    UAccountData* owner = UAccountData::Inst();
    assert_cs::set(owner != nullptr);
    OnNextDay();
    LastPlayFreeChargeUT = FTime::LocalUT();
    // The timed present box is ready at once.
    PresentBox_TimeBox_LastRewardUT = 0;
    MaxPlanetLevel = CurPlanetLevel = 1;
    Gold = Cristal = 0;
    Play = owner ? owner->MaxPlayFreeChargeCount : Play;
    _AddMissingCharacters();
    assert_cs::set(!CharacterDataList.empty());
    if (SelectCharacterID == 0 && !CharacterDataList.empty()) SelectCharacterID = CharacterDataList.front().CharacterTableID;
}

void FAccountData::OnNextDay() {
    LastConnectionTotalDays = FTime::GetTotalDays();
    UAccountData* owner = UAccountData::Inst();
    assert_cs::set(owner != nullptr);
    if (owner) PresentBox_ADBox_RemainRewardCount = owner->PresentBox_ADBox_MaxRewardCount;
}

void FAccountData::OnCheckNewCharacter() {
    if (_AddMissingCharacters() == 0) return;
    if (UAccountData* owner = UAccountData::Inst()) owner->SaveLocal();
}

int FAccountData::_AddMissingCharacters() {
    const UTableManager* tables = UTableManager::Inst();
    assert_cs::set(tables);
    if (!tables) return 0;
    int added = 0;
    for (const auto& [id, info] : tables->Character.GetDatas()) {
        const bool owned = std::any_of(CharacterDataList.begin(), CharacterDataList.end(),
                                       [tableId = id](const FCharacterData& character) { return character.CharacterTableID == tableId; });
        if (owned) continue;
        FCharacterData character;
        character.CharacterTableID = id;
        character.bOpenCharacter = !info.StartLock;
        CharacterDataList.push_back(character);
        ++added;
    }
    return added;
}

qv::nrbf::ObjectRef FAccountData::ToNrbf() const {
    const std::string library(SaveRecordLibrary);
    std::vector<qv::nrbf::ObjectRef> characters;
    characters.reserve(CharacterDataList.size());
    for (const FCharacterData& character : CharacterDataList) characters.push_back(character.ToNrbf());
    std::vector<std::int32_t> achievements(GoogleAchievementList.size());
    for (std::size_t i = 0; i < GoogleAchievementList.size(); ++i)
        achievements[i] = static_cast<std::int32_t>(GoogleAchievementList[i]);

    auto object = qv::nrbf::Object::Make(std::string(ClassName), library);
    object->Add("LastConnectionTotalDays", LastConnectionTotalDays)
        .Add("LastPlayFreeChargeUT", LastPlayFreeChargeUT)
        .Add("Play", Play)
        .Add("Gold", Gold)
        .Add("Cristal", Cristal)
        .Add("SelectCharacterID", SelectCharacterID)
        .Add("PresentBox_TimeBox_LastRewardUT", PresentBox_TimeBox_LastRewardUT)
        .Add("PresentBox_ADBox_RemainRewardCount", PresentBox_ADBox_RemainRewardCount)
        .Add("MaxPlanetLevel", MaxPlanetLevel)
        .Add("CurPlanetLevel", CurPlanetLevel)
        .Add("CharacterDataList",
             qv::nrbf::MakeList(qv::nrbf::ObjectList(std::string(FCharacterData::ClassName), library, characters)))
        .Add("UsedCouponList", qv::nrbf::MakeList(qv::nrbf::StringList(UsedCouponList)))
        .Add("GoogleAchievementList",
             qv::nrbf::MakeList(qv::nrbf::EnumList(std::string(AchievementEnumName), library, achievements)));
    return object;
}

qv::Result<FAccountData> FAccountData::FromNrbf(const qv::nrbf::Object& object) {
    FAccountData data;
    std::vector<qv::nrbf::ObjectRef> characters;
    FSaveRecordReader reader(object, ClassName);
    reader.Read("LastConnectionTotalDays", data.LastConnectionTotalDays)
        .Read("LastPlayFreeChargeUT", data.LastPlayFreeChargeUT)
        .Read("Play", data.Play)
        .Read("Gold", data.Gold)
        .Read("Cristal", data.Cristal)
        .Read("SelectCharacterID", data.SelectCharacterID)
        .Read("PresentBox_TimeBox_LastRewardUT", data.PresentBox_TimeBox_LastRewardUT)
        .Read("PresentBox_ADBox_RemainRewardCount", data.PresentBox_ADBox_RemainRewardCount)
        .Read("MaxPlanetLevel", data.MaxPlanetLevel)
        .Read("CurPlanetLevel", data.CurPlanetLevel)
        .Read("CharacterDataList", characters)
        .Read("UsedCouponList", data.UsedCouponList)
        .Read("GoogleAchievementList", data.GoogleAchievementList);
    for (const qv::nrbf::ObjectRef& character : characters) {
        auto read = FCharacterData::FromNrbf(*character);
        if (!read) {
            reader.Fail(qv::Error{"FAccountData.CharacterDataList: " + read.error().message});
            break;
        }
        data.CharacterDataList.push_back(*read);
    }
    if (reader.Problem()) return *reader.Problem();
    return data;
}
