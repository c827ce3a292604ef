#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UScene_Ingame;
class UPlayer;
class UMonster;
class UMonsterData;

// What the bot's hands should do this frame in a stage.
struct FAutoPlaySteer {
    qv::Vec2 Stick{0, 0};  // left stick: x is world x, y is world z
    bool UseSkill = false;
};

// The bot's way of fighting: stand still to shoot while every monster keeps its distance, step away
// (and sideways along walls) when one comes close, walk to item boxes and to the next monsters when
// nothing is in range. It reads only the stage's monster lists (capped at a few dozen live monsters)
// and casts a handful of rays, and chooses a new direction only every few hundredths of a second.
class FAutoPlayPilot {
public:
    float FleeDistance = 2.6f;          // a monster this close (plus its own reach) makes the bot step away
    float CalmDistance = 3.4f;          // once stepping away, it goes on until every monster is this far
    float ThinkInterval = 0.08f;        // seconds of game time between two choices of direction
    float PlaceholderScanInterval = 2.0f;  // a chosen sleeping monster is kept this long at least
    float SkillDistance = 4.0f;         // the skill is used when a monster is this near
    float ApproachStop = 4.0f;          // walking to a monster ends this far from it (inside the range)

    FAutoPlaySteer Think(UScene_Ingame& stage, UPlayer& player, float dt);

private:
    struct FThreat {
        qv::Vec2 Position;
        float Reach;
    };
    // An enemy shot flying at the player: where it is and where it goes (unit direction, m/s).
    struct FShot {
        qv::Vec2 Position;
        qv::Vec2 Direction;
        float Speed;
    };
    int _IncomingShots(const qv::Vec2& me, FShot* shots, int capacity) const;
    qv::Vec2 _FleeDirection(const qv::Vec2& from, const FThreat* threats, int count, const FShot* shots,
                            int shotCount, float lookAhead) const;
    qv::Vec2 _WalkDirection(const qv::Vec2& from, const qv::Vec2& to) const;
    float _FreeDistance(const qv::Vec2& from, const qv::Vec2& dir, float length) const;
    UMonsterData* _NearestSleeper(UScene_Ingame& stage, const qv::Vec2& from);
    static bool _IsAsleep(const UMonsterData* data);

    bool _fleeing = false;
    float _sinceThink = 1e9f;
    float _sinceScan = 1e9f;
    qv::Vec2 _lastDir{0, 0};
    qv::Ref<UMonsterData> _sleeper;
};
