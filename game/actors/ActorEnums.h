#pragma once
#include <cstdint>
#include <string>

// Kinds of actor; code switches on these instead of testing types.
enum class eRTTI : std::int32_t {
    Player = 0,
    Monster = 1,
    MonsterData = 2,
    RemoteActor = 3,
    World = 4,
    PlayerDoubleTeam = 5
};

// Why an actor dies.
enum class eCAUSE_DIE : std::int32_t {
    HP_Empty = 0,
    OverDistance = 1,
    EndParticleSystem = 2,
    HitChar = 3,
    HitObject = 4,
    OverLifeTime = 5,
    ChangedLevel = 6,
    EatenByPlayer = 7,
    ParentDie = 8,
    HitRemoteActor = 9,
    UnLoadedModel = 10,
};

// What a death does with the actor's scene object.
enum class eDESTROY_GAMEOBJECT : std::int32_t { Immediate_Destroy = 0, DieAction_Destroy = 1, Never_Destroy = 2 };

// Start rotation of a spawned projectile.
enum class eROTATION : std::int32_t { Identy = 0, ParentForward = 1, Random = 2 };

// Picks the style of the damage number.
enum class eDAMAGE_TYPE : std::int32_t { Normal = 0, Critical = 1, HeadShot = 2, Gold = 3 };

// The action lock of a character's animation.
enum class eSTATE_ANI : std::int32_t { None = 0, Action = 1, ActionReady = 2 };

enum class eAUTO_ROTATION_DIR : std::int32_t { Disable = 0, TurnRight = 1, TurnLeft = 2 };
enum class eAUTO_ROTATION_METHOD : std::int32_t { Menuel = 0, Target = 1, Navigation = 2 };

// The behaviour graphs of a monster.
enum class eFSM_TYPE : std::int32_t {
    None = -1,
    Phase_0 = 0,
    Phase_1 = 1,
    Phase_2 = 2,
    Phase_3 = 3,
    Hit = 4,
    _Max = 5
};

// Values of the animation parameter "AniID"; the underscore values are groups picked by weight.
enum class eANI : std::int32_t {
    None = 0,
    _Idle = 100,
    Idle1 = 101,
    Idle2 = 102,
    Idle3 = 103,
    Idle4 = 104,
    Idle5 = 105,
    _Attack = 200,
    Atk1 = 201,
    Atk2 = 202,
    Atk3 = 203,
    Atk4 = 204,
    Atk5 = 205,
    Atk6 = 206,
    Atk7 = 207,
    Atk8 = 208,
    Atk9 = 209,
    Atk10 = 210,
    Run = 301,
    Walk = 302,
    Walk_R = 303,
    Walk_L = 304,
    _Damage = 400,
    Damage1 = 401,
    Damage2 = 402,
    Damage3 = 403,
    Damage4 = 404,
    Damage5 = 405,
    _Die = 500,
    Die1 = 501,
    Die2 = 502,
    Die3 = 503,
    Die4 = 504,
    Die5 = 505,
    Skill1 = 601,
    Revive = 701,
};

// How an attack collider filters repeated contacts.
enum class eCOLL_TARGET_MEMORY_TYPE : std::int32_t { SingleTarget = 0, MultyTarget = 1 };

// A projectile's reaction to scenery and to characters and projectiles.
enum class eCOLLISION_TO_STATIC : std::int32_t { Ignore = 0, Block = 1 };
enum class eCOLLISION_TO_DYNAMIC : std::int32_t { Ignore = 0, Hit = 1, Priercing = 2 };

// Table enumerations the reports name; their values live with the tables.
enum class eLOCATION : std::int32_t;
enum class eBUFF_TYPE : std::int32_t;

// The names reports use for values without a case ("Default 정의 안됨 : " + name).
std::string EnumName(eRTTI v);
std::string EnumName(eDESTROY_GAMEOBJECT v);
std::string EnumName(eANI v);
std::string EnumName(eAUTO_ROTATION_METHOD v);
std::string EnumName(eLOCATION v);
std::string EnumName(eBUFF_TYPE v);
