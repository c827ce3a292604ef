/*
 * Fills a new account and keeps its character list in step with the character table. InitFile and
 * OnCheckNewCharacter both go through _AddMissingCharacters, which only appends, so characters
 * already listed keep their place and levels. The refill amounts come from the UAccountData
 * singleton, which therefore has to exist before an account is filled.
 */
#include "game/account/FAccountData.h"

#include <algorithm>

#include "game/account/FSaveRecordReader.h"
#include "game/account/FSaveRecordWriter.h"
#include "game/account/UAccountData.h"
#include "game/frame/FTime.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

void FAccountData::InitFile() {
    UAccountData* owner = UAccountData::Inst();
    assert_cs::set(owner != nullptr);
    OnNextDay();
    LastPlayFreeChargeUT = FTime::LocalUT();
    // The timed present box is ready at once.
    PresentBox_TimeBox_LastRewardUT = 0;
    MaxPlanetLevel = CurPlanetLevel = 1;
    Gold = Cristal = 0;
    // Without the singleton Play keeps the value it already had.
    Play = owner ? owner->MaxPlayFreeChargeCount : Play;
    _AddMissingCharacters();
    assert_cs::set(!CharacterDataList.empty());
    // Runs after the list is filled, because the fallback is its first entry; a nonzero selection
    // is kept.
    if (SelectCharacterID == 0 && !CharacterDataList.empty())
        SelectCharacterID = CharacterDataList.front().CharacterTableID;
}

void FAccountData::OnNextDay() {
    LastConnectionTotalDays = FTime::GetTotalDays();
    UAccountData* owner = UAccountData::Inst();
    assert_cs::set(owner != nullptr);
    if (owner) PresentBox_ADBox_RemainRewardCount = owner->PresentBox_ADBox_MaxRewardCount;
}

void FAccountData::OnCheckNewCharacter() {
    if (_AddMissingCharacters() == 0) return;
    // Reached only when something was added, so an up-to-date list causes no write.
    if (UAccountData* owner = UAccountData::Inst()) owner->SaveLocal();
}

int FAccountData::_AddMissingCharacters() {
    const UTableManager* tables = UTableManager::Inst();
    assert_cs::set(tables);
    if (!tables) return 0;
    int added = 0;
    for (const auto& [id, info] : tables->Character.GetDatas()) {
        const bool owned = std::any_of(
            CharacterDataList.begin(), CharacterDataList.end(),
            [tableId = id](const FCharacterData& character) { return character.CharacterTableID == tableId; });
        if (owned) continue;
        FCharacterData character;
        character.CharacterTableID = id;
        // A character with StartLock is listed too, but not owned.
        character.bOpenCharacter = !info.StartLock;
        CharacterDataList.push_back(character);
        ++added;
    }
    return added;
}

qv::nrbf::ObjectRef FAccountData::ToNrbf() const { return FSaveRecordWriter::Write(*this); }

qv::Result<FAccountData> FAccountData::FromNrbf(const qv::nrbf::Object& object) {
    return FSaveRecordReader::Read<FAccountData>(object);
}
