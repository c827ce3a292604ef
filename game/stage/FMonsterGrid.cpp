/*
 * Rebuilds the grid as one flat array of live monsters sorted by cell key, which puts the monsters
 * of a cell side by side.
 */
#include "game/stage/FMonsterGrid.h"

std::int64_t FMonsterGrid::_CellOf(float x, float z) const {
    return _Key(static_cast<std::int64_t>(std::floor(x * _invCellSize)),
                static_cast<std::int64_t>(std::floor(z * _invCellSize)));
}

void FMonsterGrid::Refresh(const std::vector<qv::Ref<UMonster>>& monsters, std::uint64_t frame) {
    if (!_dirty && frame == _builtFrame) return;
    _dirty = false;
    _builtFrame = frame;
    _entries.clear();
    int order = 0;
    for (const qv::Ref<UMonster>& ref : monsters) {
        UMonster* m = ref.get();
        // Dead references use up an index too, so order remains the true position in the list and
        // ties resolve as documented.
        const int index = order++;
        if (!m) continue;
        const qv::Vec3 p = m->transform().position();
        _entries.push_back({_CellOf(p.x, p.z), index, m});
    }
    std::sort(_entries.begin(), _entries.end(),
              [](const Entry& a, const Entry& b) { return a.cell != b.cell ? a.cell < b.cell : a.order < b.order; });
}
