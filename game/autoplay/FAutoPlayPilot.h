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
    float CloseDistance = 1.2f;            // a monster this close to its body's edge is about to strike: step away
    float BossKeepAway = 1.7f;             // the final boss is kept this much farther away still
    float CalmMargin = 0.8f;               // once stepping away, until every monster is this much farther
    float CrowdDistance = 3.0f;            // monsters this near count as a crowd ...
    int CrowdCount = 3;                    // ... once there are this many
    float HurtRate = 0.5f;                 // below this share of hit points, any monster in the crowd ring is avoided
    float MinFleeSeconds = 0.35f;          // a step away lasts at least this long
    float ThinkInterval = 0.08f;           // seconds of game time between two choices of direction
    float PlaceholderScanInterval = 2.0f;  // a chosen sleeping monster is kept this long at least
    float ApproachStop = 4.0f;             // walking to a monster ends this far from it (inside the range)

    FAutoPlaySteer Think(UScene_Ingame& stage, UPlayer& player, float dt);

private:
    struct FThreat {
        qv::Vec2 Position;
        float Reach;
    };
    // An enemy shot near the player: where it is and where it goes (unit direction and m/s; a shot
    // falling from above has no direction and lands where it is).
    struct FShot {
        qv::Vec2 Position;
        qv::Vec2 Direction;
        float Speed;
        float Reach;  // how near its middle comes to the player's before it hits
        // How far the shot passes from `where` at `t` seconds from now.
        float Miss(const qv::Vec2& where, float t) const;
    };
    int _NearbyShots(const qv::Vec2& me, FShot* shots, int capacity) const;
    // A shot will pass through the player standing here.
    static bool _IsInLine(const qv::Vec2& me, const FShot* shots, int shotCount);
    qv::Vec2 _FleeDirection(const qv::Vec2& from, const FThreat* threats, int count, const FShot* shots, int shotCount,
                            float speed) const;
    qv::Vec2 _WalkDirection(const qv::Vec2& from, const qv::Vec2& to) const;
    float _FreeDistance(const qv::Vec2& from, const qv::Vec2& dir, float length) const;
    UMonsterData* _NearestSleeper(UScene_Ingame& stage, const qv::Vec2& from);
    static bool _IsAsleep(const UMonsterData* data);

    bool _fleeing = false;
    float _fleeHold = 0;  // seconds a step away still lasts
    float _sinceThink = 1e9f;
    float _sinceScan = 1e9f;
    qv::Vec2 _lastDir{0, 0};
    qv::Ref<UMonsterData> _sleeper;
};
