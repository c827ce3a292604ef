#pragma once
#include <cstdint>

// One offerable ability of the run's offer pool.
struct FAbilityShuffle {
    std::int32_t ID = 0;           // ability id
    std::int32_t ShuffleProp = 0;  // draw weight
    std::int32_t RemainCount = 0;  // picks left this run
    bool Selected = false;         // already drawn in the current offer
};
