/*
 * Runs one graph as a single-threaded stepper: engine callbacks and sent events end up in one
 * queue, and transitions are made only while that queue is drained. A nesting counter, raised by a
 * scope guard around each entry point that can run action code, holds events back until the
 * outermost call unwinds, so a state is not swapped out by an event while its actions are being
 * looped over. Each state entry gets a new activation number; loops compare it to notice that an
 * action stopped or restarted the graph, and events carry it so that they expire with the state
 * that raised them. Building must come before starting, and replacing a graph first stops the old
 * one.
 */
#include "engine/fsm/StateMachine.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/fsm/FsmActionRegistry.h"

namespace qv {
namespace {

// A graph whose states finish at once and lead to each other would otherwise spin forever.
constexpr int kMaxStateChanges = 256;

std::string& TraceName() {
    static std::string name;
    return name;
}

double ScaledNow() { return Engine::Get().clock().time; }

}  // namespace

// The template keys differ from the members: "graphName" fills the override and "enabled" fills
// `startEnabled`.
QV_COMPONENT(StateMachine) {
    t.Field("graph", &StateMachine::graph)
        .Field("graphName", &StateMachine::graphNameOverride)
        .Field("enabled", &StateMachine::startEnabled);
}

StateMachine::~StateMachine() = default;

// Drain takes a guard of its own, which lifts the depth from 0 to 1 again and resets the change
// counter. It leaves the queue empty, so that inner guard does not drain a second time.
StateMachine::Busy::~Busy() {
    if (--m_.depth_ == 0 && !m_.queue_.empty()) m_.Drain();
}

void StateMachine::SetTraceObjectName(std::string objectName) { TraceName() = std::move(objectName); }
const std::string& StateMachine::traceObjectName() { return TraceName(); }

std::string StateMachine::Label() const { return gameObject().name() + "/" + graphName(); }

const std::string& StateMachine::graphName() const {
    static const std::string none;
    if (!graphNameOverride.empty()) return graphNameOverride;
    return asset_ ? asset_->name : none;
}

// The first match wins. A component with neither a graph nor an override has an empty name and
// matches an empty `name`.
StateMachine* StateMachine::Find(const GameObject& object, std::string_view name) {
    for (StateMachine* m : object.GetComponents<StateMachine>())
        if (m->graphName() == name) return m;
    return nullptr;
}

// Negative means stopped and gives an empty name. There is no upper check, so `state` must be an
// index into the current graph.
const std::string& StateMachine::StateName(int state) const {
    static const std::string none;
    return asset_ && state >= 0 ? asset_->states[state].name : none;
}

const std::string& StateMachine::activeStateName() const { return StateName(active_); }

// ---- graph source ----

bool StateMachine::SetGraph(std::string_view path) {
    // `path` may view `graph` itself, which the assignment frees.
    std::string loaded(path);
    graph = loaded;
    return SetGraph(Graphs::Load(loaded));
}

bool StateMachine::SetGraphText(std::string_view json, const std::string& sourceName) {
    GraphLoadResult result = ParseGraph(json, sourceName);
    for (const std::string& error : result.errors) Log::Error(error);
    return SetGraph(result.graph);
}

bool StateMachine::SetGraph(std::shared_ptr<const GraphAsset> asset) {
    // Build destroys the action objects, and a depth above 0 means one of them may be on the call
    // stack.
    if (depth_ > 0) {
        Log::Error(Label() + ": a graph cannot be replaced from inside its own step");
        return false;
    }
    const bool wasRunning = isRunning();
    // Runs before Build because leaving the state calls OnExit on the old actions and reads the
    // old graph's names.
    StopGraph();
    const bool built = Build(std::move(asset));
    // Before Start has run, a graph that was not running is only built here; Start enters it
    // later.
    if (built && (wasRunning || (started_ && isActiveAndEnabled()))) StartGraph();
    return built;
}

// Works on locals and commits them at the end, so `actions_[s]` always matches
// `asset_->states[s]`. A failure leaves the component without a graph but with an empty, non-null
// variable store.
bool StateMachine::Build(std::shared_ptr<const GraphAsset> asset) {
    asset_.reset();
    actions_.clear();
    variables_ = std::make_unique<FsmVariables>();
    if (!asset) return false;
    auto variables = std::make_unique<FsmVariables>(asset->variables, gameObject().name() + "/" + asset->name);
    std::vector<std::vector<std::unique_ptr<FsmAction>>> actions(asset->states.size());
    for (std::size_t s = 0; s < asset->states.size(); ++s) {
        for (const GraphAsset::Action& entry : asset->states[s].actions) {
            std::unique_ptr<FsmAction> action = entry.info->create();
            action->machine_ = this;
            action->state_ = static_cast<int>(s);
            // Comes before the settings are applied, so that configured values overwrite the reset
            // ones.
            action->OnReset();
            FsmBindContext ctx{*variables, asset->events, &gameObject()};
            std::string error;
            if (!FsmConfigureAction(*entry.info, *action, entry.settings, ctx, error)) {
                Log::Error(asset->source + ": " + entry.where + ": " + error);
                return false;
            }
            actions[s].push_back(std::move(action));
        }
    }
    asset_ = std::move(asset);
    variables_ = std::move(variables);
    actions_ = std::move(actions);
    return true;
}

// ---- lifecycle ----

void StateMachine::Awake() {
    // A graph set from code before Awake is kept, and the path is then not loaded.
    if (!asset_ && !graph.empty()) SetGraph(std::string_view(graph));
    if (!startEnabled) SetEnabled(false);
}

void StateMachine::Start() {
    started_ = true;
    StartGraph();
}

void StateMachine::OnEnable() {
    // An enable that comes before Start does nothing; Start enters the graph.
    if (started_) StartGraph();
}

void StateMachine::OnDisable() { StopGraph(); }

void StateMachine::FixedUpdate() { Tick(Phase::FixedUpdate); }

void StateMachine::Update() {
    if (!isRunning()) return;
    // Spans both calls: a due event is only queued here, so the current state still gets its
    // OnUpdate this frame before the event can move the graph on.
    Busy busy(*this);
    FireDueEvents();
    Tick(Phase::Update);
}

void StateMachine::LateUpdate() { Tick(Phase::LateUpdate); }

// ---- running ----

bool StateMachine::StartGraph() {
    if (!asset_) return false;
    if (isRunning()) return true;
    Busy busy(*this);
    Trace("(stopped)", asset_->states[asset_->startState].name, -1);
    EnterState(asset_->startState);
    return true;
}

void StateMachine::StopGraph() {
    if (!isRunning()) return;
    Busy busy(*this);  // events raised while leaving find the graph stopped
    const std::string from = activeStateName();
    ExitActiveState();
    // Cleared after the exit so that events OnExit raised through SendEvent go too.
    queue_.clear();
    delayed_.clear();
    Trace(from, "(stopped)", -1);
}

bool StateMachine::Restart() {
    StopGraph();
    return StartGraph();
}

void StateMachine::EnterState(int state) {
    Busy busy(*this);
    active_ = state;
    // Grows even when a state is re-entered. If an action restarts the graph during entry 5, the
    // number becomes 6 and the loop below stops, leaving the remaining OnEnter calls to the new
    // entry.
    const std::uint64_t activation = ++activation_;
    finishedSent_ = false;
    auto& actions = actions_[state];
    // The action objects are reused between visits, so flags from the last visit must go before
    // the first OnEnter can set new ones.
    for (auto& action : actions) action->finished_ = false;
    for (auto& action : actions) {
        action->OnEnter();
        if (!StillIn(activation)) return;  // the action stopped or restarted the graph
    }
    // A state with no actions, or whose actions all finish in OnEnter, raises the finished event
    // right here.
    CheckFinished();
}

void StateMachine::ExitActiveState() {
    // `exiting_` stops an OnExit that calls StopGraph from running the exit again.
    if (active_ < 0 || exiting_) return;
    exiting_ = true;
    for (auto& action : actions_[active_]) action->OnExit();
    exiting_ = false;
    // Events sent from code carry 0 and stay; entries count from 1, so 0 never matches one.
    std::erase_if(delayed_, [this](const DelayedEvent& e) { return e.activation == activation_; });
    active_ = -1;
}

void StateMachine::Tick(Phase phase) {
    if (!isRunning()) return;
    Busy busy(*this);
    const std::uint64_t activation = activation_;
    for (auto& action : actions_[active_]) {
        if (action->finished_) continue;
        switch (phase) {
            case Phase::Update: action->OnUpdate(); break;
            case Phase::FixedUpdate: action->OnFixedUpdate(); break;
            case Phase::LateUpdate: action->OnLateUpdate(); break;
        }
        if (!StillIn(activation)) return;
    }
    CheckFinished();
}

void StateMachine::CheckFinished() {
    // At most one finished event per entry. An event an action sent earlier in the step is queued
    // ahead of it; if that one changes the state, the finished event's number is stale and Drain
    // skips it.
    if (finishedSent_ || active_ < 0) return;
    const auto& actions = actions_[active_];
    if (std::all_of(actions.begin(), actions.end(), [](const auto& a) { return a->finished_; })) {
        finishedSent_ = true;
        Dispatch(GraphAsset::kFinished, activation_);
    }
}

// ---- events ----

bool StateMachine::ReadyForEvents() {
    // An object made this frame gets its first event before its Start: the graph begins early.
    if (!isRunning() && !started_ && asset_ && isActiveAndEnabled()) {
        started_ = true;
        StartGraph();
    }
    // Checked again because the start state's actions may have stopped the graph.
    return isRunning();
}

void StateMachine::SendEvent(std::string_view eventName) {
    const int event = FindEvent(eventName);
    if (event >= 0 && ReadyForEvents()) Dispatch(event, 0);
}

void StateMachine::SendEvent(std::string_view eventName, float delaySeconds) {
    if (delaySeconds <= 0) return SendEvent(eventName);
    const int event = FindEvent(eventName);
    // Tag 0 lets it outlive state changes, though not StopGraph.
    if (event >= 0 && ReadyForEvents()) delayed_.push_back({event, ScaledNow() + delaySeconds, 0});
}

void StateMachine::SendFromAction(int event, int state) {
    // Only actions of the active state may send, and not while it is being left.
    if (event < 0 || state != active_ || exiting_) return;
    Dispatch(event, activation_);
}

void StateMachine::SendFromActionAfter(int event, int state, float seconds) {
    if (event < 0 || state != active_ || exiting_) return;
    if (seconds <= 0) return Dispatch(event, activation_);
    delayed_.push_back({event, ScaledNow() + seconds, activation_});
}

void StateMachine::FireDueEvents() {
    if (delayed_.empty()) return;
    // Tolerates the rounding of summed frame times, so a 1 s delay is due after exactly 1 s of frames.
    const double now = ScaledNow() + 1e-6;
    std::vector<DelayedEvent> due;
    std::erase_if(delayed_, [&](const DelayedEvent& e) {
        if (e.due > now) return false;
        due.push_back(e);
        return true;
    });
    // Events due at 2.5 and 2.9 that fall in the same frame go out in that order, whichever was
    // sent first; ties keep their stored order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
    for (const DelayedEvent& e : due) Dispatch(e.event, e.activation);
}

void StateMachine::Dispatch(int event, std::uint64_t activation) {
    queue_.push_back({event, activation});
    // On an idle graph the event is handled before the sender's call returns.
    if (depth_ == 0) Drain();
}

void StateMachine::Drain() {
    // Keeps the depth above 0, so events raised while handling one join this loop instead of
    // nesting.
    Busy busy(*this);
    while (!queue_.empty()) {
        const QueuedEvent e = queue_.front();
        queue_.pop_front();
        // Events raised by a state that has since been left belong to it and go with it.
        if (e.activation != 0 && e.activation != activation_) continue;
        HandleEvent(e.event);
    }
}

void StateMachine::HandleEvent(int event) {
    if (active_ < 0) return;
    // The state's own transitions win over the global ones.
    for (const auto& t : asset_->states[active_].transitions)
        if (t.event == event) return ChangeState(t.state, event);
    // The first matching entry is taken; an event that matches nothing is dropped.
    for (const auto& t : asset_->globalTransitions)
        if (t.event == event) return ChangeState(t.state, event);
}

void StateMachine::ChangeState(int target, int event) {
    // Change 256 still goes through; change 257 is refused, the graph stays running in its current
    // state, and the emptied queue ends the Drain loop.
    if (++changesThisStep_ > kMaxStateChanges) {
        if (changesThisStep_ == kMaxStateChanges + 1)
            Log::Error(Label() + ": more than " + std::to_string(kMaxStateChanges) +
                       " state changes in one step at state \"" + activeStateName() +
                       "\" (states that finish at once form a loop?); its pending events are dropped");
        queue_.clear();
        return;
    }
    const std::string from = activeStateName();
    ExitActiveState();
    // Logged before the entry so that anything OnEnter logs comes after it.
    Trace(from, asset_->states[target].name, event);
    EnterState(target);
}

void StateMachine::Trace(const std::string& from, const std::string& to, int event) const {
    // Filters before building the text. A match reads like "[graph] door/lock: shut -> open on
    // push"; an event of -1 leaves out the last part.
    if (TraceName().empty() || gameObject().name() != TraceName()) return;
    std::string line = "[graph] " + Label() + ": " + from + " -> " + to;
    if (event >= 0) line += " on " + asset_->events[event];
    Log::Info(line);
}

}  // namespace qv
