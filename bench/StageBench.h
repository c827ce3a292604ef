#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "bench/TempDataFolder.h"
#include "engine/core/Engine.h"

class UScene_Ingame;

// A headless "Bench_Stress" stage (the content of "Map01" with the monster cap raised) in an endless first
// stage level with a fixed number of live monsters around a player healed every frame, so the fight goes
// on for the whole measurement. Killed monsters are replaced. Saves go to a temporary folder of its own.
class FStageBench {
public:
    explicit FStageBench(int monsters);
    // No stage yet: give the engine a platform (a window) first, then Enter.
    FStageBench() = default;
    FStageBench(const FStageBench&) = delete;
    FStageBench& operator=(const FStageBench&) = delete;

    // Loads the stage afresh (the previous one goes, as between two stages of a session) and settles the fight.
    void Enter(int monsters);
    // The monster rows the placeholders cycle through (the first level of each); slimes only by default.
    void SetMonsterMix(std::vector<int> monsterIDs) { _monsterIDs = std::move(monsterIDs); }
    // One simulated frame at 60 Hz.
    void Frame();

    std::size_t Live() const;
    std::size_t Projectiles() const;
    // Heap allocations made inside the frames' engine steps since the stage was entered.
    std::size_t StepAllocations() const { return _stepAllocations; }
    qv::Engine& engine() { return _engine; }

private:
    void Refill();

    FTempDataFolder _folder;  // before the engine: it outlives the engine's last saves
    qv::Engine _engine;
    int _count = 0;
    std::vector<int> _monsterIDs{100101};
    std::size_t _stepAllocations = 0;
    UScene_Ingame* _stage = nullptr;
};
