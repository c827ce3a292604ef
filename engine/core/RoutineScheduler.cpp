/*
 * Keeps a list of running routines and resumes each one when its wait is over. Start runs a
 * routine at once up to its first suspension; from then on the two phase functions ask Ready about
 * each task and call Resume on those that pass. Finished and stopped tasks are only flagged, and
 * Collect later destroys their coroutine frames and drops them from the list.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qv {

namespace {
// Summed frame times can land just short of a target: ten additions of 0.1 give
// 0.9999999999999999, which without this margin would miss a wait until 1.0 and cost another
// frame.
constexpr double kTimeEpsilon = 1e-9;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

// An empty routine yields a default handle. The task is in the list before its first run, so code
// inside the routine can already stop it by owner.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->scheduler = this;
    task->owner = &owner;
    task->root = h;
    task->resumePoint = h;
    h.promise().task = task.get();
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return RoutineHandle(ref.id);
}

// The wait is cleared first because the routine sets a new one when it suspends again. A routine
// may start others, so running_ counts nested resumes.
void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.condition = nullptr;
    ++running_;
    task.resumePoint.resume();
    --running_;
    if (task.root.done()) task.finished = true;
    if (task.finished && task.root.promise().error) {
        try {
            std::rethrow_exception(task.root.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown error");
        }
    }
}

bool RoutineScheduler::Ready(const RoutineTask& t, bool endPhase) const {
    if (t.finished || t.stopped) return false;
    if (t.wait == WaitKind::EndOfFrame) {
        if (!endPhase) return false;
        // A wait begun in frame 10's normal phase ends in that frame's end phase; one begun in the
        // end phase itself ends in frame 11, so a loop runs once per frame.
        return clock_.frameCount > t.suspendFrame || !t.suspendedAtEndOfFrame;
    }
    if (endPhase || clock_.frameCount <= t.suspendFrame) return false;
    switch (t.wait) {
        case WaitKind::Frame: return true;
        case WaitKind::Scaled: return clock_.time + kTimeEpsilon >= t.until;
        case WaitKind::Real: return clock_.unscaledTime + kTimeEpsilon >= t.until;
        case WaitKind::Until: return !t.condition || t.condition();
        case WaitKind::None:
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    // Index loop: routines started while resuming others are appended and wait for their own frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (Ready(*tasks_[i], false)) Resume(*tasks_[i]);
    Collect();
}

void RoutineScheduler::RunEndOfFramePhase() {
    inEndPhase_ = true;
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (Ready(*tasks_[i], true)) Resume(*tasks_[i]);
    inEndPhase_ = false;
    Collect();
}

void RoutineScheduler::Collect() {
    // A frame still executing must not be destroyed, as when a routine stops itself; a later
    // Collect removes it.
    if (running_ > 0) return;
    auto dead = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
        if (!(t->finished || t->stopped)) return false;
        t->root.destroy();
        return true;
    });
    tasks_.erase(dead, tasks_.end());
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& t : tasks_)
        if (t->id == id) t->stopped = true;
    Collect();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    bool any = false;
    for (auto& t : tasks_)
        if (t->owner == &owner && !t->stopped) {
            t->stopped = true;
            any = true;
        }
    if (any) Collect();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return !t->finished && !t->stopped;
    return false;
}

}  // namespace qv
