#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace qv {

struct Clock;
class GameObject;

enum class WaitKind { None, Scaled, Real, Frame, EndOfFrame, Until };

class RoutineScheduler;

struct RoutineTask {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
    std::function<bool()> condition;
    bool finished = false;
    bool stopped = false;
};

// Runs the routines of one engine: resumes them when their waits are met, once per phase.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopOwnedBy(const Component& owner);
    bool IsRunning(std::uint64_t id) const;

    // Resumes the routines whose waits are over (the normal phase, after the frame updates).
    void RunFramePhase();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    const Clock& clock() const { return clock_; }
    bool inEndOfFramePhase() const { return inEndPhase_; }
    std::size_t count() const { return tasks_.size(); }

private:
    bool Ready(const RoutineTask& task, bool endPhase) const;
    void Resume(RoutineTask& task);
    void Collect();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    bool inEndPhase_ = false;
    int running_ = 0;
};

}  // namespace qv
