#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace qv {

class Animator;

// Advances every enabled animator once per frame after the components' Update. Scaled animators
// take the frame's scaled delta (zero while the game is paused); unscaled ones take real time,
// capped like the scaled clock so that a stall does not jump a menu animation to its end.
class AnimationSystem : public EngineSystem {
public:
    // Animators register themselves while enabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t animatorCount() const { return count_; }

    void OnAfterUpdate() override;

private:
    void Compact();

    std::vector<Animator*> animators_;  // null slots are compacted after each pass
    std::size_t count_ = 0;
    bool holes_ = false;
};

}  // namespace qv
