#pragma once
#include <cstdint>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"

// One character of the account: owned or not, and its five stat levels.
class FCharacterData {
public:
    static constexpr std::string_view ClassName = "FCharacterData";

    std::int32_t CharacterTableID = 0;
    // FAccountData sets this from the table's StartLock when it adds a character.
    bool bOpenCharacter = true;
    std::int32_t Level_StatHP = 1;
    std::int32_t Level_StatAttackPower = 1;
    std::int32_t Level_StatAttackSpeed = 1;
    std::int32_t Level_StatMoveSpeed = 1;
    std::int32_t Level_StatSkillPower = 1;

    // The saved members in file order; one list serves reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v.Field("CharacterTableID", self.CharacterTableID)
            .Field("bOpenCharacter", self.bOpenCharacter)
            .Field("Level_StatHP", self.Level_StatHP)
            .Field("Level_StatAttackPower", self.Level_StatAttackPower)
            .Field("Level_StatAttackSpeed", self.Level_StatAttackSpeed)
            .Field("Level_StatMoveSpeed", self.Level_StatMoveSpeed)
            .Field("Level_StatSkillPower", self.Level_StatSkillPower);
    }
    qv::nrbf::ObjectRef ToNrbf() const;
    static qv::Result<FCharacterData> FromNrbf(const qv::nrbf::Object& object);

    // Compares all seven fields, the id included.
    bool operator==(const FCharacterData&) const = default;
};
