#include "game/tables/FTableSet.h"

#include "engine/core/Log.h"

bool FTableSet::_LoadText(const FTableSource& source, std::string_view name) {
    if (name == "string") return _String.Init_CSV(source, name);
    if (name == "RemoteActor") return RemoteActor.Init_CSV(source, name);
    if (name == "buff") return Buff.Init_CSV(source, name);
    if (name == "Ability") return Ability.Init_CSV(source, name);
    if (name == "item_group") return ItemGroup.Init_CSV(source, name);
    if (name == "monster_id") return Monster.Init_CSV(source, name);
    if (name == "monster_group") return MonsterGroup.Init_CSV(source, name);
    if (name == "spawn") return SpawnGroup.Init_CSV(source, name);
    if (name == "character_exp") return PlayerExp.Init_CSV(source, name);
    if (name == "character_id") return Character.Init_CSV_Base(source, name);
    if (name == "character_stat") return Character.Init_CSV_Stat(source, name);
    if (name == "PRELOAD") return Preload.Init_CSV(source, name);
    if (name == "CHAR_PRELOAD") return PreloadChar.Init_CSV(source, name);
    if (name == "sound") return Sound.Init_CSV(source, name);
    if (name == "reward") return PresentBox.Init_CSV(source, name);
    if (name == "COUPON") return Coupon.Init_CSV(source, name);
    return false;
}

std::vector<std::string_view> FTableSet::Load(const FTableSource& source, eLOAD_MODE mode) {
    std::vector<std::string_view> failed;
    for (std::string_view name : TextNames) {
        if (_LoadText(source, name)) continue;
        failed.push_back(name);
        if (mode == eLOAD_MODE::StopAtFirstError) {
            qv::Log::Error("Table set-up stopped at \"" + std::string(name) + "\"; the tables after it stay empty");
            break;
        }
    }
    return failed;
}

bool FTableSet::Reload(const FTableSource& source, std::vector<std::unique_ptr<FTableSet>>& retired) {
    auto fresh = std::make_unique<FTableSet>();
    fresh->_String.Language = _String.Language;
    if (!fresh->Load(source).empty()) {
        qv::Log::Error("Tables not reloaded: the current tables stay in use");
        return false;
    }
    retired.push_back(std::make_unique<FTableSet>(std::move(*this)));
    *this = std::move(*fresh);
    qv::Log::Info("Tables reloaded from " + source.Description());
    return true;
}
