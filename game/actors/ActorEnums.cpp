/*
 * Turns enum values into the names that reports print. Each EnumName overload holds a constant
 * table of value and name pairs for its own enum and passes it to the shared NameOf, which
 * searches it and falls back to the number. The tables hold views of string literals and never
 * change, so the calls can come in any order. A new enumerator needs an entry here too, or reports
 * show only its number.
 */
#include "game/actors/ActorEnums.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/tables/BuffEnums.h"
#include "game/tables/EffectEnums.h"

namespace {

// A value outside the list is named by its number, the way a report shows an unknown case.
template <class E, std::size_t N>
std::string NameOf(E v, const std::array<std::pair<E, std::string_view>, N>& names) {
    // The first match wins, so the tables need no sorting; the name is copied into a string the
    // caller owns.
    for (const auto& [value, name] : names)
        if (value == v) return std::string(name);
    // A scoped enum does not convert to a number by itself, hence the cast: eANI 602 gives "602",
    // while 601 is listed and gives "Skill1".
    return std::to_string(static_cast<std::int32_t>(v));
}

}  // namespace

std::string EnumName(eRTTI v) {
    using E = eRTTI;
    // The array size must equal the number of entries. One too small does not compile; one too
    // large does, and pads the table with entries of value 0 and an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 6> names{{{E::Player, "Player"},
                                                                          {E::Monster, "Monster"},
                                                                          {E::MonsterData, "MonsterData"},
                                                                          {E::RemoteActor, "RemoteActor"},
                                                                          {E::World, "World"},
                                                                          {E::PlayerDoubleTeam, "PlayerDoubleTeam"}}};
    return NameOf(v, names);
}

std::string EnumName(eDESTROY_GAMEOBJECT v) {
    using E = eDESTROY_GAMEOBJECT;
    static constexpr std::array<std::pair<E, std::string_view>, 3> names{{{E::Immediate_Destroy, "Immediate_Destroy"},
                                                                          {E::DieAction_Destroy, "DieAction_Destroy"},
                                                                          {E::Never_Destroy, "Never_Destroy"}}};
    return NameOf(v, names);
}

std::string EnumName(eANI v) {
    using E = eANI;
    // The underscore groups are listed beside the single animations, so a group value that reaches
    // a report, such as 200, shows as "_Attack".
    static constexpr std::array<std::pair<E, std::string_view>, 36> names{{
        {E::None, "None"},       {E::_Idle, "_Idle"},     {E::Idle1, "Idle1"},     {E::Idle2, "Idle2"},
        {E::Idle3, "Idle3"},     {E::Idle4, "Idle4"},     {E::Idle5, "Idle5"},     {E::_Attack, "_Attack"},
        {E::Atk1, "Atk1"},       {E::Atk2, "Atk2"},       {E::Atk3, "Atk3"},       {E::Atk4, "Atk4"},
        {E::Atk5, "Atk5"},       {E::Atk6, "Atk6"},       {E::Atk7, "Atk7"},       {E::Atk8, "Atk8"},
        {E::Atk9, "Atk9"},       {E::Atk10, "Atk10"},     {E::Run, "Run"},         {E::Walk, "Walk"},
        {E::Walk_R, "Walk_R"},   {E::Walk_L, "Walk_L"},   {E::_Damage, "_Damage"}, {E::Damage1, "Damage1"},
        {E::Damage2, "Damage2"}, {E::Damage3, "Damage3"}, {E::Damage4, "Damage4"}, {E::Damage5, "Damage5"},
        {E::_Die, "_Die"},       {E::Die1, "Die1"},       {E::Die2, "Die2"},       {E::Die3, "Die3"},
        {E::Die4, "Die4"},       {E::Die5, "Die5"},       {E::Skill1, "Skill1"},   {E::Revive, "Revive"},
    }};
    return NameOf(v, names);
}

std::string EnumName(eAUTO_ROTATION_METHOD v) {
    using E = eAUTO_ROTATION_METHOD;
    static constexpr std::array<std::pair<E, std::string_view>, 3> names{
        {{E::Menuel, "Menuel"}, {E::Target, "Target"}, {E::Navigation, "Navigation"}}};
    return NameOf(v, names);
}

std::string EnumName(eLOCATION v) {
    using E = eLOCATION;
    // ActorEnums.h only declares this enum; its enumerators come from the table headers included
    // above, as do those of eBUFF_TYPE.
    static constexpr std::array<std::pair<E, std::string_view>, 4> names{
        {{E::None, "None"}, {E::Top, "Top"}, {E::Center, "Center"}, {E::Bottom, "Bottom"}}};
    return NameOf(v, names);
}

std::string EnumName(eBUFF_TYPE v) {
    using E = eBUFF_TYPE;
    // FBuffElement names a buff type it has no case for through this table.
    static constexpr std::array<std::pair<E, std::string_view>, 21> names{{
        {E::Ice, "Ice"},
        {E::Fire, "Fire"},
        {E::Position, "Position"},
        {E::Invisible, "Invisible"},
        {E::MoveSpeedRate, "MoveSpeedRate"},
        {E::Global_MoveSpeedRate, "Global_MoveSpeedRate"},
        {E::AttackSpeedRate, "AttackSpeedRate"},
        {E::Global_AttackSpeedRate, "Global_AttackSpeedRate"},
        {E::Player_HPDrain, "Player_HPDrain"},
        {E::AttackPowerRate, "AttackPowerRate"},
        {E::Global_AttackPowerRate, "Global_AttackPowerRate"},
        {E::StageTimeChange, "StageTimeChange"},
        {E::SkillCoolTimeReduceRate, "SkillCoolTimeReduceRate"},
        {E::HPRateChange, "HPRateChange"},
        {E::AbilitySelect, "AbilitySelect"},
        {E::MapHP, "MapHP"},
        {E::Skill_AttackPowerRate, "Skill_AttackPowerRate"},
        {E::ReleaseDebuff, "ReleaseDebuff"},
        {E::GetGold, "GetGold"},
        {E::GoldIncreaseRate, "GoldIncreaseRate"},
        {E::AbilityAdd, "AbilityAdd"},
    }};
    return NameOf(v, names);
}
