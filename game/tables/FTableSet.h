#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/FTableSource.h"
#include "game/tables/FTable_Ability.h"
#include "game/tables/FTable_Buff.h"
#include "game/tables/FTable_Character.h"
#include "game/tables/FTable_Coupon.h"
#include "game/tables/FTable_ItemGroup.h"
#include "game/tables/FTable_Monster.h"
#include "game/tables/FTable_MonsterGroup.h"
#include "game/tables/FTable_PlayerExp.h"
#include "game/tables/FTable_Preload.h"
#include "game/tables/FTable_PreloadChar.h"
#include "game/tables/FTable_PresentBox.h"
#include "game/tables/FTable_RemoteActor.h"
#include "game/tables/FTable_Sound.h"
#include "game/tables/FTable_SpawnGroup.h"
#include "game/tables/FTable_String.h"

// One instance of every balance table, loaded from the sixteen table texts in their fixed order.
class FTableSet {
public:
    // The table texts in load order; the character stat rows attach to the character rows before them.
    static constexpr std::array<std::string_view, 16> TextNames{
        "string",        "RemoteActor", "buff",          "Ability",      "item_group",     "monster_id",
        "monster_group", "spawn",       "character_exp", "character_id", "character_stat", "PRELOAD",
        "CHAR_PRELOAD",  "sound",       "reward",        "COUPON"};

    enum class eLOAD_MODE {
        StopAtFirstError,  // the game: the tables after a failed one stay empty
        LoadEvery,         // the data check: every table is tried, to report every problem
    };

    FTable_String _String;
    FTable_RemoteActor RemoteActor;
    FTable_Monster Monster;
    FTable_MonsterGroup MonsterGroup;
    FTable_SpawnGroup SpawnGroup;
    FTable_PlayerExp PlayerExp;
    FTable_Buff Buff;
    FTable_Ability Ability;
    FTable_ItemGroup ItemGroup;
    FTable_Character Character;
    FTable_Preload Preload;
    FTable_PreloadChar PreloadChar;
    FTable_Sound Sound;
    FTable_PresentBox PresentBox;
    FTable_Coupon Coupon;

    // A table text that did not load, with the error reports of its load in the order they were made
    // ("buff.csv:3:BUFF_TIME: \"abc\" is not a number; loading stopped at this row").
    struct FLoadFailure {
        std::string Table;
        std::vector<std::string> Reports;
    };

    // Loads every text; answers the names of the texts whose load failed (empty: all loaded).
    std::vector<std::string_view> Load(const FTableSource& source, eLOAD_MODE mode = eLOAD_MODE::StopAtFirstError);

    // Whether the last load read every table. A set that is not complete must not start the game: the
    // tables after a failed one are empty. The failures say what to show the player.
    bool IsComplete() const { return _LoadFailures.empty(); }
    const std::vector<FLoadFailure>& LoadFailures() const { return _LoadFailures; }
    // Marks a loaded set as not to be played, for problems found after the load; a failure without a
    // table name holds the problems of the data check.
    void Refuse(FLoadFailure failure) { _LoadFailures.push_back(std::move(failure)); }
    // The failures in one text for an error screen or the log, one report a line.
    std::string FailureText() const;

    // Loads every table again into fresh tables. Only a complete load replaces the current tables; the rows
    // of the replaced ones are moved to `retired`, so records that running code still points to stay valid.
    bool Reload(const FTableSource& source, std::vector<std::unique_ptr<FTableSet>>& retired);

private:
    bool _LoadText(const FTableSource& source, std::string_view name);

    std::vector<FLoadFailure> _LoadFailures;
};
