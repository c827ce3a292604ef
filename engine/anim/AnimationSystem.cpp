/*
 * Keeps the list of registered animators and advances them after Update. Each animator stores its
 * own slot index, so removal needs no search, and the list is closed up only after the pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace qv {

namespace {
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.systemSlot_ != kNoSlot) return;
    animator.systemSlot_ = animators_.size();
    animators_.push_back(&animator);
    ++count_;
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.systemSlot_ == kNoSlot) return;
    // The slot is emptied, not erased, because an event may disable an animator while
    // OnAfterUpdate is walking the list.
    animators_[animator.systemSlot_] = nullptr;
    animator.systemSlot_ = kNoSlot;
    --count_;
    holes_ = true;
}

void AnimationSystem::OnAfterUpdate() {
    const Clock& clock = Engine::Get().clock();
    const double scaled = clock.deltaTime;
    const double unscaled = std::min(clock.unscaledDeltaTime, Clock::kMaximumDelta);
    // Animators enabled by an event during this pass wait for the next frame.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? unscaled : scaled);
    if (holes_) Compact();
}

void AnimationSystem::Compact() {
    std::size_t w = 0;
    for (Animator* a : animators_)
        if (a) {
            // The stored slot must follow the move, or a later Remove would clear another
            // animator's entry.
            a->systemSlot_ = w;
            animators_[w++] = a;
        }
    animators_.resize(w);
    holes_ = false;
}

}  // namespace qv
