/*
 * Converts one character to and from the nested record that FAccountData stores in its character
 * list. Both directions use the same member names, so a field added to one needs its counterpart
 * in the other.
 */
#include "game/account/FCharacterData.h"

#include "game/account/FSaveRecordReader.h"

qv::nrbf::ObjectRef FCharacterData::ToNrbf() const {
    auto object = qv::nrbf::Object::Make(std::string(ClassName), std::string(SaveRecordLibrary));
    object->Add("CharacterTableID", CharacterTableID)
        .Add("bOpenCharacter", bOpenCharacter)
        .Add("Level_StatHP", Level_StatHP)
        .Add("Level_StatAttackPower", Level_StatAttackPower)
        .Add("Level_StatAttackSpeed", Level_StatAttackSpeed)
        .Add("Level_StatMoveSpeed", Level_StatMoveSpeed)
        .Add("Level_StatSkillPower", Level_StatSkillPower);
    return object;
}

// Reads into a local object that starts with the default values and returns it only when the
// reader has met no problem; otherwise the caller gets the error, and FAccountData then rejects
// the whole account.
qv::Result<FCharacterData> FCharacterData::FromNrbf(const qv::nrbf::Object& object) {
    FCharacterData data;
    FSaveRecordReader reader(object, ClassName);
    reader.Read("CharacterTableID", data.CharacterTableID)
        .Read("bOpenCharacter", data.bOpenCharacter)
        .Read("Level_StatHP", data.Level_StatHP)
        .Read("Level_StatAttackPower", data.Level_StatAttackPower)
        .Read("Level_StatAttackSpeed", data.Level_StatAttackSpeed)
        .Read("Level_StatMoveSpeed", data.Level_StatMoveSpeed)
        .Read("Level_StatSkillPower", data.Level_StatSkillPower);
    if (reader.Problem()) return *reader.Problem();
    return data;
}
