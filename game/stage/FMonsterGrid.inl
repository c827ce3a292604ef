#pragma once
#include <algorithm>
#include <cmath>

#include "game/actors/UMonster.h"

template <class Visit>
void FMonsterGrid::_ForEachIn(std::int64_t key, Visit&& visit) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                               [](const Entry& e, std::int64_t k) { return e.cell < k; });
    for (; it != _entries.end() && it->cell == key; ++it) visit(*it);
}

template <class Accept>
UMonster* FMonsterGrid::FindNearest(const qv::Vec3& origin, float dist, Accept&& accept) const {
    UMonster* best = nullptr;
    int bestOrder = -1;
    float bestSqr = std::numeric_limits<float>::max();
    const float limitSqr = dist * dist;
    auto consider = [&](const Entry& e) {
        UMonster* m = e.monster;
        if (!m->IsLive() || !accept(*m)) return;
        const qv::Vec3 d = m->transform().position() - origin;
        const float s = glm::dot(d, d);
        if (s > limitSqr) return;
        if (s < bestSqr || (s == bestSqr && e.order > bestOrder)) {
            bestSqr = s;
            bestOrder = e.order;
            best = m;
        }
    };
    const float reach = std::max(dist, 0.0f) + kMoveSlack;
    const float cx0 = std::floor((origin.x - reach) * _invCellSize), cx1 = std::floor((origin.x + reach) * _invCellSize);
    const float cz0 = std::floor((origin.z - reach) * _invCellSize), cz1 = std::floor((origin.z + reach) * _invCellSize);
    const double cells = (static_cast<double>(cx1) - cx0 + 1) * (static_cast<double>(cz1) - cz0 + 1);
    if (cells >= static_cast<double>(_entries.size())) {
        // A radius as wide as the crowd: looking at everyone is cheaper than at every cell.
        for (const Entry& e : _entries) consider(e);
        return best;
    }
    for (auto cx = static_cast<std::int64_t>(cx0); cx <= static_cast<std::int64_t>(cx1); ++cx)
        for (auto cz = static_cast<std::int64_t>(cz0); cz <= static_cast<std::int64_t>(cz1); ++cz)
            _ForEachIn(_Key(cx, cz), consider);
    return best;
}
