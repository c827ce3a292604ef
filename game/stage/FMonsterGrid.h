#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UMonster;

// A uniform grid over the ground plane for nearest-monster queries. It is rebuilt from the monster
// list at most once a frame (and whenever the list changes), so a query visits only the cells its
// radius touches. Ties keep the later monster of the list, as a scan of the list in order would.
class FMonsterGrid {
public:
    explicit FMonsterGrid(float cellSize = 4.0f) : _invCellSize(1.0f / cellSize) {}

    // Marks the grid stale; the next query rebuilds it.
    void SetDirty() { _dirty = true; }
    // Rebuilds from `monsters` (in list order) when stale or when `frame` moved on.
    void Refresh(const std::vector<qv::Ref<UMonster>>& monsters, std::uint64_t frame);

    // The nearest monster within `dist` of `origin` (full 3D distance) that `accept` lets through.
    template <class Accept>
    UMonster* FindNearest(const qv::Vec3& origin, float dist, Accept&& accept) const;

private:
    struct Entry {
        std::int64_t cell;
        int order;  // position in the monster list
        UMonster* monster;
    };
    std::int64_t _CellOf(float x, float z) const;
    static std::int64_t _Key(std::int64_t cx, std::int64_t cz) { return (cx << 32) ^ (cz & 0xffffffff); }
    template <class Visit>
    void _ForEachIn(std::int64_t key, Visit&& visit) const;

    // Monsters move a little between the rebuild and a later query of the same frame.
    static constexpr float kMoveSlack = 1.0f;

    float _invCellSize;
    bool _dirty = true;
    std::uint64_t _builtFrame = ~std::uint64_t{0};
    std::vector<Entry> _entries;  // sorted by cell, then list order
};

#include "game/stage/FMonsterGrid.inl"
