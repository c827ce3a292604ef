#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/TempDataFolder.h"
#include "engine/core/Engine.h"

class UScene_Ingame;

// A headless "Bench_Stress" stage (the content of "Map01" with the monster cap raised) in an endless first
// stage level with a fixed number of live monsters around a player healed every frame, so the fight goes
// on for the whole measurement. The player fires through the real ability manager with extra, bouncing and
// burning bullets; the monsters are a mix with shooters (see MixFor), so shots fly both ways. Killed monsters are
// replaced. Saves go to a temporary folder of its own.
class FStageBench {
public:
    explicit FStageBench(int monsters);
    // No stage yet: give the engine a platform (a window) first, then Enter.
    FStageBench() = default;
    FStageBench(const FStageBench&) = delete;
    FStageBench& operator=(const FStageBench&) = delete;

    // Loads the stage afresh (the previous one goes, as between two stages of a session) and settles the fight.
    void Enter(int monsters);
    // The monster rows the placeholders cycle through, all of one stage level: the design-load mix up to
    // 20 monsters, the first waves above.
    struct FMonsterMix {
        std::vector<int> monsterIDs;
        int stageLevel = 1;
    };
    // The first waves (slimes, bats, mushrooms that shoot) at level 1: the crowd of the stress benches.
    static FMonsterMix FirstWaves() { return {{100101, 100102, 100103}, 1}; }
    // The planet-1 kinds with the later shooters (wisps, spitters) at a mid-journey level: at the design load
    // the armed player kills level-1 mushrooms before their first spore, these live long enough to fire back.
    static FMonsterMix MidJourney() { return {{100101, 100102, 100103, 100105, 100107}, 10}; }
    static FMonsterMix MixFor(int monsters) { return monsters <= 20 ? MidJourney() : FirstWaves(); }
    // One simulated frame at 60 Hz.
    void Frame();

    std::size_t Live() const;
    // Projectiles in flight, by shooter; walks them all, so count outside the timed part.
    struct FProjectiles {
        std::size_t player = 0;
        std::size_t monsters = 0;
    };
    FProjectiles Projectiles() const;
    // Heap allocations made inside the frames' engine steps since the stage was entered.
    std::size_t StepAllocations() const { return _stepAllocations; }
    qv::Engine& engine() { return _engine; }

private:
    void Refill();

    FTempDataFolder _folder;  // before the engine: it outlives the engine's last saves
    qv::Engine _engine;
    int _count = 0;
    FMonsterMix _mix = FirstWaves();
    std::size_t _stepAllocations = 0;
    std::size_t _made = 0;  // monsters made since the stage was entered
    UScene_Ingame* _stage = nullptr;
};

// Projectiles in flight over a measurement, counted with the timer paused every few frames. A stage bench
// that saw no shot of the player's or none of the monsters' fails: it would not measure a fight.
class FProjectileTally {
public:
    void Sample(benchmark::State& state, const FStageBench& bench);
    // Writes the counters "player_shots" and "monster_shots" (average in flight) and fails the bench when one is 0.
    void Report(benchmark::State& state) const;

private:
    std::size_t _frames = 0;
    std::size_t _samples = 0;
    FStageBench::FProjectiles _sum;
};
