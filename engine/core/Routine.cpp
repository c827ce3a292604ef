/*
 * Connects coroutines to the scheduler. Awaiting a wait stores the resume point and wake condition
 * in the routine's task; awaiting another routine hands control straight to the child, whose final
 * suspend hands it back. A whole chain of nested routines shares one task, so the scheduler tracks
 * only the innermost suspended one.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace qv {

using Promise = Routine::promise_type;

std::coroutine_handle<> Promise::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Returning the parent's handle resumes it without growing the stack. Only a routine with no
    // parent marks the task finished.
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Promise::WaitAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    RoutineTask* task = promise.task;
    if (!task) return;
    const RoutineScheduler& s = *task->scheduler;
    const Clock& clock = s.clock();
    // This may be a nested child rather than the routine that was started.
    task->resumePoint = h;
    task->wait = static_cast<WaitKind>(kind);
    task->suspendFrame = clock.frameCount;
    task->suspendedAtEndOfFrame = s.inEndOfFramePhase();
    task->condition = std::move(condition);
    // At clock time 10, a wait of 2.5 seconds is due at 12.5; the real-time wait does the same on
    // the unscaled clock.
    if (task->wait == WaitKind::Scaled) task->until = clock.time + seconds;
    if (task->wait == WaitKind::Real) task->until = clock.unscaledTime + seconds;
}

Promise::WaitAwaiter Promise::await_transform(WaitSeconds w) {
    return {*this, static_cast<int>(WaitKind::Scaled), w.seconds, {}};
}
Promise::WaitAwaiter Promise::await_transform(WaitRealSeconds w) {
    return {*this, static_cast<int>(WaitKind::Real), w.seconds, {}};
}
Promise::WaitAwaiter Promise::await_transform(NextFrame) { return {*this, static_cast<int>(WaitKind::Frame), 0, {}}; }
Promise::WaitAwaiter Promise::await_transform(EndOfFrame) {
    return {*this, static_cast<int>(WaitKind::EndOfFrame), 0, {}};
}
Promise::WaitAwaiter Promise::await_transform(WaitUntil w) {
    return {*this, static_cast<int>(WaitKind::Until), 0, std::move(w.condition)};
}
Promise::WaitAwaiter Promise::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    // A null operation counts as done, and the captured copy keeps a real one alive during the
    // wait.
    return {*this, static_cast<int>(WaitKind::Until), 0, [op] { return !op || op->isDone(); }};
}

std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<Promise> parent) {
    Promise& childPromise = child.handle_.promise();
    // Both fields must be set before the child runs: its waits write to the task, and its end
    // looks for the continuation.
    childPromise.task = parent.promise().task;
    childPromise.continuation = parent;
    return child.handle_;
}

void ChildAwaiter::await_resume() {
    // An exception that escaped the child resurfaces at the parent's co_await. An empty child also
    // gets here, so the handle is tested first.
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

bool RoutineHandle::IsRunning() const {
    Engine* engine = Engine::TryGet();
    // An id of 0 means no routine, and without an engine nothing can be running.
    return engine && id_ != 0 && engine->routines().IsRunning(id_);
}

}  // namespace qv
